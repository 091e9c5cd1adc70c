// The wood species table: the authored one, a missing or broken one, bad
// species, and the chosen wood kept in the preference store.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "data/GameDataAssets.h"
#include "data/PrefsManager.h"
#include "data/WoodDataHolder.h"
#include "tests/data/DataTestSupport.h"
#include "tests/engine_core/TempDir.h"

namespace {

std::vector<std::string> IdsOf(const WoodDataHolder& woods) {
    std::vector<std::string> ids;
    for (const auto& wood : woods.Woods) ids.push_back(wood->ID);
    return ids;
}

// The shipped table: five species or more, the first the starting wood,
// free and the grain as drawn at the tool's own hardness, so an old replay
// turns the same wood; the others each cost coins, look their own and are
// harder, and the built-in defaults are the same species.
TEST(AuthoredWoods, StartFromTheFreeWoodOfTodayAndEachOtherHasItsOwnLookHardnessAndPrice) {
    LogRecorder log;
    auto loaded = WoodDataHolder::Load(Storage::AssetPath("woods.json"));
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Warning), 0) << log.All();
    const WoodDataHolder& woods = *loaded.value();
    ASSERT_GE(woods.Woods.size(), 5u);
    const WoodSpecies& start = *woods.Starting();
    EXPECT_EQ(start.CoinPrice, 0);
    EXPECT_FALSE(start.Grain) << "the starting wood keeps the grain picture as drawn";
    EXPECT_EQ(start.Hardness, 1.0f);
    EXPECT_FALSE(start.Offer->Locked);
    std::set<WoodSpecies::Rgb> colours{start.Color};
    for (std::size_t i = 1; i < woods.Woods.size(); ++i) {
        const WoodSpecies& wood = *woods.Woods[i];
        SCOPED_TRACE(wood.ID);
        EXPECT_GT(wood.CoinPrice, 0);
        EXPECT_TRUE(wood.Grain);
        EXPECT_GT(wood.Hardness, woods.Woods[i - 1]->Hardness) << "each species is harder than the one before";
        EXPECT_TRUE(colours.insert(wood.Color).second) << "a colour of its own";
        EXPECT_EQ(wood.Offer->ID, "Wood" + wood.ID);
        EXPECT_EQ(wood.Offer->CoinPrice, wood.CoinPrice);
        EXPECT_FALSE(PrefsManager::IsFixedKey(wood.Offer->ID));
    }
    EXPECT_EQ(IdsOf(*WoodDataHolder::Defaults()), IdsOf(woods));
}

class WoodsFile : public ::testing::Test {
protected:
    void TearDown() override { Storage::SetAssetRoot(previousRoot_); }
    // An asset folder whose woods.json holds `text` (none when null).
    void UseWoodsFile(const char* text) {
        Storage::SetAssetRoot(folder_.path().string());
        if (text) std::ofstream(folder_.File("woods.json")) << text;
    }
    std::string previousRoot_ = Storage::AssetRoot();
    TempDataDir folder_;
};

// A woods file that is missing or broken: one clear message naming the file
// and what happens next, and the game's own species.
TEST_F(WoodsFile, MissingOrBrokenGivesTheMessageAndTheBuiltInWoods) {
    struct Case {
        const char* name;
        const char* text;
    };
    for (const Case& c : {Case{"missing", nullptr}, Case{"not JSON", "{\"Woods\": [{"},
                          Case{"no list", "{\"Trees\": []}"}, Case{"not an object", "[1, 2]"},
                          Case{"no usable species", R"({"Woods": [{"ID": "Oak"}]})"}}) {
        SCOPED_TRACE(c.name);
        UseWoodsFile(c.text);
        LogRecorder log;
        auto woods = GameDataAssets::Woods();
        ASSERT_NE(woods, nullptr);
        EXPECT_EQ(IdsOf(*woods), IdsOf(*WoodDataHolder::Defaults()));
        EXPECT_EQ(log.Count(LogType::Error, "Cannot load woods.json"), 1) << log.All();
        EXPECT_EQ(log.Count(LogType::Error, "the game goes on with its built-in woods"), 1) << log.All();
        std::filesystem::remove(folder_.File("woods.json"));
    }
}

// A bad species costs only itself: skipped with an error naming it.
TEST(WoodsTable, ABadSpeciesIsSkippedWithAnErrorNamingIt) {
    LogRecorder log;
    auto loaded = WoodDataHolder::FromJson(R"({"Woods": [
        {"ID": "Pine", "Name": "Pine", "Color": [196, 148, 94], "Hardness": 1.0, "CoinPrice": 0},
        {"ID": "Oak", "Name": "Oak", "Color": [300, 0, 0], "Hardness": 1.2, "CoinPrice": 100},
        {"ID": "Ash", "Name": "Ash", "Color": [1, 2, 3], "Hardness": 9, "CoinPrice": 100},
        {"ID": "Pine", "Name": "Pine again", "Color": [1, 2, 3], "Hardness": 1.2, "CoinPrice": 100},
        {"ID": "Yew", "Name": "Yew", "Color": [1, 2, 3], "Grain": [[0, 0, 0]], "Hardness": 1.2, "CoinPrice": 100},
        {"ID": "Box", "Name": "Box", "Color": [1, 2, 3], "Hardness": 1.3, "CoinPrice": -5},
        {"ID": "Elm", "Name": "Elm", "Color": [1, 2, 3], "Grain": [[0, 0, 0], [9, 9, 9]], "Hardness": 1.4, "CoinPrice": 50}
    ]})", "test woods");
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(IdsOf(*loaded.value()), (std::vector<std::string>{"Pine", "Elm"}));
    EXPECT_EQ(log.Count(LogType::Error, "test woods: species "), 5) << log.All();
    EXPECT_EQ(log.Count(LogType::Error, "species 4: \"ID\" Pine is used by an earlier species"), 1) << log.All();
}

// The chosen wood is kept under its own key; a species not owned, or not in
// the table, is never the one the next log is turned from.
TEST(WoodsTable, OnlyAnOwnedSpeciesIsChosenAndTheChoiceIsKept) {
    TempDataDir dataDir;
    auto woods = WoodDataHolder::Defaults();
    EXPECT_EQ(woods->Chosen()->ID, "Pine");
    EXPECT_FALSE(woods->Choose("Walnut")) << "not bought";
    EXPECT_EQ(woods->Chosen()->ID, "Pine");
    PrefsManager::SetToolUnlockStatus("WoodWalnut", true);
    EXPECT_TRUE(woods->Choose("Walnut"));
    PlayerPrefs::Reload();
    EXPECT_EQ(PrefsManager::GetWoodSpecies(), "Walnut");
    EXPECT_EQ(woods->Chosen()->ID, "Walnut");
    PrefsManager::SetWoodSpecies("Teak");
    EXPECT_EQ(woods->Chosen()->ID, "Pine") << "a species the table lacks gives the starting wood";
}

}  // namespace
