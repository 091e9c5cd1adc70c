/*
 * Turns the ad unit configuration in assets/ads.json into the table AdManager looks identifiers up
 * in. ApplyTo calls Load, which reads the text and hands it to Parse, and Parse walks down through
 * providers, units and unit ids. The readers return a problem text, empty on success, and the
 * first problem ends the parse. Everything is built in local objects and moved into the manager
 * after the entire file has been read, so a broken entry never leaves it with half a table.
 */
#include "ads/AdUnitsFile.h"

#include <utility>

#include "data/DataJson.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace AdUnitsFile {

namespace {

using Provider = AdManager::AdProvider;
using UnitType = AdManager::AdUnitType;

template <class E>
struct Named {
    const char* name;
    E value;
};

// Names are compared exactly, so "admob" is refused. A provider added to the enum needs an entry
// here before the file can name it.
constexpr Named<Provider> kProviders[] = {
    {"AdMob", Provider::AdMob}, {"OtherNetwork", Provider::OtherNetwork}, {"Facebook", Provider::Facebook}};
constexpr Named<UnitType> kUnitTypes[] = {
    {"Banner", UnitType::Banner}, {"Interstitial", UnitType::Interstitial}, {"RewardedVideo", UnitType::RewardedVideo}};
constexpr Named<RuntimePlatform> kPlatforms[] = {{"LinuxPlayer", RuntimePlatform::LinuxPlayer},
                                                 {"WindowsPlayer", RuntimePlatform::WindowsPlayer},
                                                 {"OSXPlayer", RuntimePlatform::OSXPlayer},
                                                 {"Android", RuntimePlatform::Android},
                                                 {"IPhonePlayer", RuntimePlatform::IPhonePlayer}};

// Reads a string member naming one of `table`; empty on success.
template <class E, std::size_t N>
std::string ReadName(const OrderedJson& object, const char* member, const Named<E> (&table)[N], E& out) {
    std::string text;
    if (std::string problem = DataJson::ReadString(object, member, text); !problem.empty()) return problem;
    std::string known;
    for (const Named<E>& entry : table) {
        if (text == entry.name) {
            out = entry.value;
            return {};
        }
        // The list grows while the search fails and is used if no entry matches. The first name
        // goes in bare, later ones after a comma: "Banner, Interstitial, RewardedVideo".
        known += (known.empty() ? "" : ", ") + std::string(entry.name);
    }
    return std::string("\"") + member + "\" is \"" + text + "\", not one of " + known;
}

// An array member; empty on success.
std::string ReadArray(const OrderedJson& object, const char* member, const OrderedJson*& out) {
    auto it = object.find(member);
    if (it == object.end()) return std::string("\"") + member + "\" is missing";
    if (!it->is_array())
        return std::string("\"") + member + "\" should be a list but is " + DataJson::Describe(*it);
    // Points into the parsed document without copying, so it is usable just while that document
    // lives; Parse keeps it until it returns. An empty list is accepted.
    out = &*it;
    return {};
}

std::string ReadUnitID(const OrderedJson& j, AdManager::UnitID& out) {
    if (!j.is_object()) return "should be an object but is " + DataJson::Describe(j);
    if (auto p = ReadName(j, "platform", kPlatforms, out.Platform); !p.empty()) return p;
    return DataJson::ReadString(j, "id", out.ID);
}

std::string ReadUnit(const OrderedJson& j, AdManager::AdUnitData& out) {
    if (!j.is_object()) return "should be an object but is " + DataJson::Describe(j);
    if (auto p = ReadName(j, "type", kUnitTypes, out.AdUnitType); !p.empty()) return p;
    // A problem with testingUnitId refuses the unit even when testMode is off, since nothing at
    // this level knows the mode.
    if (auto p = DataJson::ReadString(j, "testingUnitId", out.TestingUnitID); !p.empty()) return p;
    const OrderedJson* ids = nullptr;
    if (auto p = ReadArray(j, "unitIds", ids); !p.empty()) return p;
    for (std::size_t i = 0; i < ids->size(); ++i) {
        AdManager::UnitID id;
        // The levels put their zero-based index in front, so the final message reads as a path,
        // such as: provider 0: unit 1: unit id 0: should be an object but is ...
        if (auto p = ReadUnitID((*ids)[i], id); !p.empty()) return "unit id " + std::to_string(i) + ": " + p;
        out.UnitIDs.push_back(std::move(id));
    }
    return {};
}

std::string ReadProvider(const OrderedJson& j, AdManager::AdProviderData& out) {
    if (!j.is_object()) return "should be an object but is " + DataJson::Describe(j);
    if (auto p = ReadName(j, "provider", kProviders, out.AdProvider); !p.empty()) return p;
    const OrderedJson* units = nullptr;
    if (auto p = ReadArray(j, "units", units); !p.empty()) return p;
    for (std::size_t i = 0; i < units->size(); ++i) {
        AdManager::AdUnitData unit;
        if (auto p = ReadUnit((*units)[i], unit); !p.empty()) return "unit " + std::to_string(i) + ": " + p;
        out.AdUnits.push_back(std::move(unit));
    }
    return {};
}

}  // namespace

Result<Table> Parse(const std::string& text) {
    auto parsed = ParseJson(text);
    if (!parsed) return Result<Table>::Fail(parsed.error());
    const OrderedJson& root = parsed.value();
    if (!root.is_object()) return Result<Table>::Fail("should be an object but is " + DataJson::Describe(root));
    Table table;
    if (auto p = DataJson::ReadBool(root, "testMode", table.testMode); !p.empty()) return Result<Table>::Fail(p);
    const OrderedJson* providers = nullptr;
    if (auto p = ReadArray(root, "providers", providers); !p.empty()) return Result<Table>::Fail(p);
    for (std::size_t i = 0; i < providers->size(); ++i) {
        AdManager::AdProviderData provider;
        if (auto p = ReadProvider((*providers)[i], provider); !p.empty())
            return Result<Table>::Fail("provider " + std::to_string(i) + ": " + p);
        // Duplicates are kept in file order. GetUnitID stops at the first matching provider and
        // the first matching unit in it, so a later twin is not consulted.
        table.providers.push_back(std::move(provider));
    }
    return Result<Table>::Ok(std::move(table));
}

Result<Table> Load() {
    const std::string path = Storage::AssetPath(std::string(kResourceName) + ".json");
    auto text = Storage::ReadAllText(path, kMaxBytes);
    if (!text) return Result<Table>::Fail(text.error());
    auto table = Parse(text.value());
    // Parse's messages can begin in mid-sentence, as in "should be an object but is ...", and the
    // path in front supplies the subject.
    if (!table) return Result<Table>::Fail(path + " " + table.error());
    return table;
}

bool ApplyTo(AdManager& manager) {
    auto table = Load();
    if (!table) {
        Debug::LogError("No ad unit table (" + table.error() + "); ads stay off and the game plays on");
        return false;
    }
    manager._AdProviderUnits = std::move(table.value().providers);
    manager._TestMode = table.value().testMode;
    // GoogleAdManager::Initialize reads this flag, so the table has to be applied before that call
    // for ads to come on.
    manager._AdUnitsConfigured = true;
    return true;
}

}  // namespace AdUnitsFile
