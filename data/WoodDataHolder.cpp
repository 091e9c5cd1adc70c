/*
 * Builds the wood list from JSON and answers which species the player owns and has chosen. Load
 * reads a file and hands its text to FromJson, which checks the entries one by one and gives each
 * accepted species an offer for the shop; Defaults sends the built-in text through the same
 * checks. Ownership and choice are not held in the list: Owns, Chosen and Choose go to
 * PrefsManager when called, so a purchase counts at once.
 */
#include "data/WoodDataHolder.h"

#include <set>

#include "data/DataJson.h"
#include "data/PrefsManager.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace {

// The game's own species, the same as the shipped woods.json. The starting
// pine keeps the grain picture as drawn and the tool's own hardness.
constexpr const char* kDefaultWoods = R"({
  "Woods": [
    {"ID": "Pine", "Name": "Pine", "Color": [196, 148, 94], "Hardness": 1.0, "CoinPrice": 0},
    {"ID": "Maple", "Name": "Maple", "Color": [226, 198, 150], "Grain": [[184, 148, 100], [244, 226, 186]], "Hardness": 1.15, "CoinPrice": 500},
    {"ID": "Cherry", "Name": "Cherry", "Color": [178, 96, 60], "Grain": [[126, 58, 34], [214, 134, 92]], "Hardness": 1.3, "CoinPrice": 800},
    {"ID": "Walnut", "Name": "Walnut", "Color": [112, 74, 46], "Grain": [[62, 40, 24], [150, 104, 68]], "Hardness": 1.45, "CoinPrice": 1200},
    {"ID": "Ebony", "Name": "Ebony", "Color": [46, 38, 34], "Grain": [[18, 15, 13], [78, 66, 58]], "Hardness": 1.7, "CoinPrice": 2000}
  ]
})";

// Returns an empty text on success and otherwise the problem. `out` may be partly filled on
// failure, so callers must discard it then.
std::string ReadRgb(const OrderedJson& value, const char* what, WoodSpecies::Rgb& out) {
    if (!value.is_array() || value.size() != 3) return std::string(what) + " should be [red, green, blue]";
    for (std::size_t i = 0; i < 3; ++i) {
        // The range test has to come before the cast to a byte, where 300 would wrap to 44.
        if (!DataJson::IsInt32(value[i]) || value[i].get<int>() < 0 || value[i].get<int>() > 255)
            return std::string(what) + " should hold whole numbers from 0 to 255";
        out[i] = static_cast<std::uint8_t>(value[i].get<int>());
    }
    return {};
}

// Returns the first problem found, or an empty text. After a problem `wood` is half filled, and
// FromJson throws it away.
std::string ReadSpecies(const OrderedJson& entry, WoodSpecies& wood) {
    if (!entry.is_object()) return "it is " + DataJson::Describe(entry) + ", not an object";
    // All three reads run before the loop starts; with several problems the first in this order is
    // reported.
    for (std::string p : {DataJson::ReadString(entry, "ID", wood.ID), DataJson::ReadString(entry, "Name", wood.Name),
                          DataJson::ReadInt(entry, "CoinPrice", wood.CoinPrice)})
        if (!p.empty()) return p;
    if (wood.ID.empty()) return "\"ID\" is empty";
    if (wood.CoinPrice < 0) return "\"CoinPrice\" is negative";
    auto color = entry.find("Color");
    if (color == entry.end()) return "\"Color\" is missing";
    if (std::string p = ReadRgb(*color, "\"Color\"", wood.Color); !p.empty()) return p;
    auto hardness = entry.find("Hardness");
    if (hardness == entry.end() || !hardness->is_number()) return "\"Hardness\" should be a number";
    wood.Hardness = hardness->get<float>();
    // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
    if (!(wood.Hardness >= 0.25f && wood.Hardness <= 4.0f)) return "\"Hardness\" should be from 0.25 to 4";
    if (auto grain = entry.find("Grain"); grain != entry.end()) {
        if (!grain->is_array() || grain->size() != 2) return "\"Grain\" should be [dark colour, light colour]";
        // Both colours are read into a local pair first, so Grain is set only when the two are
        // good. A malformed grain rejects the species; only an absent one is accepted.
        std::array<WoodSpecies::Rgb, 2> colours{};
        for (std::size_t i = 0; i < 2; ++i)
            if (std::string p = ReadRgb((*grain)[i], "each colour of \"Grain\"", colours[i]); !p.empty()) return p;
        wood.Grain = colours;
    }
    return {};
}

}  // namespace

std::shared_ptr<WoodSpecies> WoodDataHolder::Find(const std::string& id) const {
    for (const auto& wood : Woods)
        if (wood && wood->ID == id) return wood;
    return nullptr;
}

std::shared_ptr<WoodSpecies> WoodDataHolder::Starting() const { return Woods.empty() ? nullptr : Woods.front(); }

// Compares IDs, not pointers, so a copy of the starting species counts too. The starting wood is
// owned whatever its price. For the others the stored flag decides, not the offer's Locked member.
bool WoodDataHolder::Owns(const WoodSpecies& wood) const {
    if (Starting() && wood.ID == Starting()->ID) return true;
    if (wood.CoinPrice == 0) return true;
    return wood.Offer && PrefsManager::GetToolUnlockStatus(wood.Offer->ID);
}

std::shared_ptr<WoodSpecies> WoodDataHolder::Chosen() const {
    auto chosen = Find(PrefsManager::GetWoodSpecies());
    // A saved ID that is no longer listed, or whose species is not owned, falls back to the
    // starting wood; the saved value is left as it is.
    return chosen && Owns(*chosen) ? chosen : Starting();
}

bool WoodDataHolder::Choose(const std::string& id) const {
    auto wood = Find(id);
    if (!wood || !Owns(*wood)) return false;
    PrefsManager::SetWoodSpecies(id);
    return true;
}

Result<std::shared_ptr<WoodDataHolder>> WoodDataHolder::FromJson(const std::string& text, const std::string& source) {
    using R = Result<std::shared_ptr<WoodDataHolder>>;
    auto parsed = ParseJson(text);
    if (!parsed) return R::Fail(source + " does not parse: " + parsed.error());
    const OrderedJson& root = parsed.value();
    if (!root.is_object()) return R::Fail(source + " holds " + DataJson::Describe(root) + ", not an object");
    auto woods = root.find("Woods");
    if (woods == root.end() || !woods->is_array()) return R::Fail(source + " has no \"Woods\" list");
    auto holder = std::make_shared<WoodDataHolder>();
    std::set<std::string> ids;
    for (std::size_t i = 0; i < woods->size(); ++i) {
        auto wood = std::make_shared<WoodSpecies>();
        std::string problem = ReadSpecies((*woods)[i], *wood);
        // Only accepted species are in `ids`, so a skipped entry does not reserve its ID and a
        // later entry may use it.
        if (problem.empty() && ids.count(wood->ID)) problem = "\"ID\" " + wood->ID + " is used by an earlier species";
        if (!problem.empty()) {
            Debug::LogError(source + ": species " + std::to_string(i + 1) + ": " + problem + "; skipping it");
            continue;
        }
        if (std::string unknown =
                DataJson::UnknownMembers((*woods)[i], {"ID", "Name", "Color", "Grain", "Hardness", "CoinPrice"});
            !unknown.empty())
            Debug::LogWarning(source + ": species " + wood->ID + " has unknown members " + unknown + "; ignoring them");
        auto offer = std::make_shared<ToolData>();
        // For Maple this gives the key "WoodMaple", which Owns looks up; the prefix keeps it apart
        // from a tool whose ID is "Maple".
        offer->ID = kBoughtPrefix + wood->ID;
        offer->CoinPrice = wood->CoinPrice;
        offer->InShop = true;
        // The empty list marks the first accepted species, which need not be the first entry: if
        // entry 1 is skipped, entry 2 becomes the starting wood and is unlocked even with a price.
        offer->Locked = holder->Woods.empty() ? false : wood->CoinPrice > 0;
        wood->Offer = std::move(offer);
        // The ID is taken before the next line moves `wood` away and leaves it null.
        ids.insert(wood->ID);
        holder->Woods.push_back(std::move(wood));
    }
    if (holder->Woods.empty()) return R::Fail(source + " names no usable species");
    return R::Ok(std::move(holder));
}

// A failed read is passed on as an error; using Defaults instead is up to the caller.
Result<std::shared_ptr<WoodDataHolder>> WoodDataHolder::Load(const std::string& path) {
    auto text = Storage::ReadAllText(path, DataJson::kMaxFileBytes);
    if (!text) return Result<std::shared_ptr<WoodDataHolder>>::Fail(text.error());
    return FromJson(text.value(), path);
}

std::shared_ptr<WoodDataHolder> WoodDataHolder::Defaults() {
    auto built = FromJson(kDefaultWoods, "the built-in woods");
    // The fallback is an empty list, not null, so callers can use the pointer, though Starting
    // then returns null.
    return built ? std::move(built).value() : std::make_shared<WoodDataHolder>();
}
