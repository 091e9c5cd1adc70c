/*
 * Checks how a level table becomes level objects, and what is kept, skipped or reported when the
 * table is damaged. Most tests feed JSON text straight to the parser, with the entry under test
 * set between two known good ones, so a case shows both its own fate and that its neighbours
 * survive. A log recorder created before the load then counts the errors and warnings. The
 * authored table is loaded from the assets as well, and the last tests cover the shared holders
 * handed out at run time and their dependence on the asset root.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/GameDataAssets.h"
#include "data/LevelDataHolder.h"
#include "tests/data/DataTestSupport.h"

namespace {

// Adds just the braces; the members are pasted as they stand, so a case can leave one out or give
// it the wrong type.
std::string LevelEntry(const std::string& members) { return "{" + members + "}"; }
// The good entries are numbered 1 and 3, so a test can tell from the numbers which entries
// survived, and a middle entry may take 2 without a clash.
const std::string kGood1 = R"({"LevelNumber":1,"ShapeSprite":"sprites/shapes/level_01.png","Locked":false,"Stars":0})";
const std::string kGood3 = R"({"LevelNumber":3,"ShapeSprite":"sprites/shapes/level_03.png","Locked":true,"Stars":0})";

// The middle text is pasted unquoted and unchecked, so it may be any single JSON value, even a
// bare 42. The commas come from here. It is always the second entry, which is why the messages are
// searched for "level entry 2": they count from 1, while the list index is 1.
std::string File(const std::string& middle) {
    return R"({"folderPath":"sprites/shapes","LevelDatas":[)" + kGood1 + "," + middle + "," + kGood3 + "]}";
}

TEST(AuthoredLevels, AreAtLeastTwelveDistinctPlayableLevels) {
    LogRecorder log;
    auto loaded = LevelDataHolder::Load(Storage::AssetPath("levels.json"));
    ASSERT_TRUE(loaded) << loaded.error();
    const auto& levels = loaded.value()->LevelDatas;
    ASSERT_GE(levels.size(), 12u);
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Warning), 0) << log.All();
    EXPECT_FALSE(levels[0]->Locked) << "the first level must be playable on a fresh install";
    std::set<int> numbers;
    std::set<std::vector<std::uint8_t>> pictures;
    for (const auto& level : levels) {
        // insert reports false in its second member when the number is already in the set, so a
        // repeat fails at the level that repeats it.
        EXPECT_TRUE(numbers.insert(level->LevelNumber).second) << "level number " << level->LevelNumber;
        EXPECT_GE(level->Stars, 0);
        EXPECT_LE(level->Stars, 3);
        // Fatal, because the next line dereferences the sprite.
        ASSERT_TRUE(level->ShapeSprite) << "level " << level->LevelNumber;
        const auto& texture = *level->ShapeSprite->texture();
        // The alpha checks need a format with an alpha channel, and one common format keeps the
        // raw bytes gathered below comparable between pictures.
        ASSERT_EQ(texture.format(), TextureFormat::RGBA32);
        // A silhouette: transparent around, opaque on the axis row in the middle.
        EXPECT_EQ(texture.GetPixel(0, texture.height() - 1).a, 0.0f) << "level " << level->LevelNumber;
        EXPECT_EQ(texture.GetPixel(texture.width() / 2, texture.height() / 2).a, 1.0f) << "level " << level->LevelNumber;
        // Equal pictures collapse into one set element, so two levels sharing a silhouette leave
        // the set smaller than the level list.
        pictures.insert(texture.GetRawTextureData());
    }
    EXPECT_EQ(pictures.size(), levels.size()) << "every level has its own silhouette";
    for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_TRUE(levels[i]->Locked) << "later levels unlock in play";
}

TEST(LevelDataHolderLoad, AMissingFileFailsNamingIt) {
    auto loaded = LevelDataHolder::Load("/nonexistent/levels.json");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("/nonexistent/levels.json"), std::string::npos) << loaded.error();
}

// The text is a whole file here, and the message a fragment the error must contain. A fault at
// this depth fails the load as a whole, unlike a bad entry, which costs that entry alone.
struct RootCase {
    const char* name;
    const char* text;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }
class LevelFileRoot : public ::testing::TestWithParam<RootCase> {};

TEST_P(LevelFileRoot, FailsWithAClearMessage) {
    auto loaded = LevelDataHolder::FromJson(GetParam().text, "levels.json");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("levels.json"), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find(GetParam().message), std::string::npos) << loaded.error();
}

// The case name becomes part of the test name, so it must be unique in the list and made of
// letters, digits and underscores, with no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, LevelFileRoot,
                         ::testing::Values(RootCase{"NotJson", "{levels", "does not parse"},
                                           RootCase{"Null", "null", "not an object"},
                                           RootCase{"Array", "[]", "not an object"},
                                           RootCase{"NoList", R"({"folderPath":"x"})", "no \"LevelDatas\""},
                                           RootCase{"ListNotArray", R"({"LevelDatas":{}})", "no \"LevelDatas\""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The entry is a std::string because LevelEntry builds it at run time; a plain pointer into that
// temporary would dangle once the case is made.
struct EntryCase {
    const char* name;
    std::string entry;
    const char* message;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
class BadLevelEntry : public ::testing::TestWithParam<EntryCase> {};

// One bad entry between two good ones: it is skipped with an error naming
// it and the problem; the good ones load.
TEST_P(BadLevelEntry, IsSkippedAndNamed) {
    LogRecorder log;
    auto loaded = LevelDataHolder::FromJson(File(GetParam().entry), "levels.json");
    ASSERT_TRUE(loaded) << loaded.error();
    const auto& levels = loaded.value()->LevelDatas;
    // Fatal, because both indices are read next. The list closes up over the skipped entry: level
    // 3 moves from the third place in the file to index 1.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]->LevelNumber, 1);
    EXPECT_EQ(levels[1]->LevelNumber, 3);
    EXPECT_EQ(log.Count(LogType::Error, "levels.json: level entry 2"), 1) << log.All();
    EXPECT_EQ(log.Count(LogType::Error, GetParam().message), 1) << log.All();
}

// Apart from the bare 42, each case spoils one member of an otherwise valid level 2, so the
// expected message can come from that member alone. Stars of -1 drop the entry, whereas stars of 4
// are kept with a warning in the test further down.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLevelEntry,
    ::testing::Values(
        EntryCase{"NotObject", "42", "not an object"},
        EntryCase{"NoNumber", LevelEntry(R"("ShapeSprite":"sprites/shapes/level_02.png","Locked":true,"Stars":0)"),
                  "\"LevelNumber\" is missing"},
        EntryCase{"NumberAsString",
                  LevelEntry(R"("LevelNumber":"2","ShapeSprite":"sprites/shapes/level_02.png","Locked":true,"Stars":0)"),
                  "\"LevelNumber\" should be a whole number but is a string"},
        EntryCase{"LockedAsNumber",
                  LevelEntry(R"("LevelNumber":2,"ShapeSprite":"sprites/shapes/level_02.png","Locked":1,"Stars":0)"),
                  "\"Locked\" should be true or false"},
        EntryCase{"StarsNegative",
                  LevelEntry(R"("LevelNumber":2,"ShapeSprite":"sprites/shapes/level_02.png","Locked":true,"Stars":-1)"),
                  "below 0"},
        EntryCase{"SpriteNotString", LevelEntry(R"("LevelNumber":2,"ShapeSprite":null,"Locked":true,"Stars":0)"),
                  "\"ShapeSprite\" should be a string"},
        EntryCase{"TechniqueNotString",
                  LevelEntry(R"("LevelNumber":2,"ShapeSprite":"sprites/shapes/level_02.png","Locked":true,"Stars":0,)"
                             R"("Technique":7)"),
                  "\"Technique\" should be a string"}),
    [](const auto& info) { return std::string(info.param.name); });

// Entries the game can play, though not as authored normally: they load,
// with a warning that says what the player will see.
TEST(LevelDataHolderLoad, OddButPlayableEntriesAreKeptWithAWarning) {
    // The checks after the loop pick the first two cases by index, so new cases belong at the end.
    // These names are printed in messages and are not test names, so they may contain spaces.
    const struct {
        const char* name;
        std::string entry;
        const char* says;
    } cases[] = {
        {"a number used before",
         R"({"LevelNumber":1,"ShapeSprite":"sprites/shapes/level_02.png","Locked":true,"Stars":0})",
         "level number 1 is used by an earlier entry"},
        {"stars above 3", R"({"LevelNumber":2,"ShapeSprite":"sprites/shapes/level_02.png","Locked":true,"Stars":4})",
         "above 3"},
        {"a picture of the wrong size",
         R"({"LevelNumber":2,"ShapeSprite":"sprites/tools/icon_brush.png","Locked":true,"Stars":0})",
         "is 128 x 128 pixels, not 256 x 256"},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each case, since the counts of exactly 1 would otherwise include
        // the warnings of the cases before.
        LogRecorder log;
        auto loaded = LevelDataHolder::FromJson(File(c.entry), "levels.json");
        ASSERT_TRUE(loaded) << loaded.error();
        const auto& levels = loaded.value()->LevelDatas;
        ASSERT_EQ(levels.size(), 3u) << c.name;
        EXPECT_NE(levels[1]->ShapeSprite, nullptr) << c.name;
        EXPECT_EQ(log.Count(LogType::Warning, "levels.json: level entry 2"), 1) << c.name << "\n" << log.All();
        EXPECT_EQ(log.Count(LogType::Warning, c.says), 1) << c.name << "\n" << log.All();
        EXPECT_EQ(log.Count(LogType::Error), 0) << c.name << "\n" << log.All();
    }
    LogRecorder quiet;
    auto loaded = LevelDataHolder::FromJson(File(cases[0].entry), "levels.json");
    // Entries 1 and 2 both carry number 1 here, so the comparison is by object: the lookup has to
    // return the first entry itself, not just a level with the right number.
    EXPECT_EQ(loaded.value()->FindLevel(1), loaded.value()->LevelDatas[0]) << "lookups land on the first";
    EXPECT_EQ(LevelDataHolder::FromJson(File(cases[1].entry), "levels.json").value()->LevelDatas[1]->Stars, 4)
        << "the value is kept; the level button lowers it";
}

// The technique and the family of a level are read where a row names them;
// a table written before them reads as it did, quietly, as levels of no
// named technique.
TEST(LevelDataHolderLoad, TechniqueAndFamilyAreReadWhereGivenAndNoneWhereLeftOut) {
    LogRecorder log;
    auto loaded = LevelDataHolder::FromJson(
        File(R"({"LevelNumber":2,"ShapeSprite":"sprites/shapes/level_02.png","Locked":true,"Stars":0,)"
             R"("Technique":"bead","Family":"vessel"})"),
        "levels.json");
    ASSERT_TRUE(loaded) << loaded.error();
    const auto& levels = loaded.value()->LevelDatas;
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[1]->Technique, "bead");
    EXPECT_EQ(levels[1]->Family, "vessel");
    // The good entries have neither member, so they stand in for the older table; the zero count
    // below shows that leaving them out is not reported.
    EXPECT_EQ(levels[0]->Technique, "") << "a row without the member";
    EXPECT_EQ(levels[0]->Family, "");
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Warning), 0) << log.All();
}

// A technique is new on the first level of the list that names it, and on
// no later one; a level naming none, or not in the list, teaches nothing new.
TEST(LevelDataHolderLoad, ATechniqueIsNewOnlyWhereItFirstAppears) {
    LevelDataHolder holder;
    for (const char* technique : {"taper", "bead", "", "bead", "cove", "taper"}) {
        auto level = std::make_shared<LevelData>();
        // The size is read before the push, so the six levels are numbered 1 to 6.
        level->LevelNumber = static_cast<int>(holder.LevelDatas.size()) + 1;
        level->Technique = technique;
        holder.LevelDatas.push_back(level);
    }
    std::vector<std::string> lines;
    for (const auto& level : holder.LevelDatas) lines.push_back(holder.NewTechnique(*level));
    // The second "bead" and the second "taper" give nothing, and the unnamed third level gives
    // nothing either, though its empty technique appears there for the first time.
    EXPECT_EQ(lines, (std::vector<std::string>{"taper", "bead", "", "", "cove", ""}));
    // No listed level names "ogee", yet the answer is empty: a technique not seen before is not
    // enough, the level itself has to be in the list.
    LevelData stranger;
    stranger.Technique = "ogee";
    EXPECT_EQ(holder.NewTechnique(stranger), "");
}

// A path that is a proper string but leads to no picture costs the level its sprite only; a
// ShapeSprite that is not a string drops the whole entry, as the case table above shows.
TEST(LevelDataHolderLoad, AMissingPictureKeepsTheLevelWithoutATarget) {
    LogRecorder log;
    auto loaded = LevelDataHolder::FromJson(
        File(R"({"LevelNumber":2,"ShapeSprite":"sprites/shapes/nope.png","Locked":true,"Stars":0})"), "levels.json");
    ASSERT_TRUE(loaded) << loaded.error();
    const auto& levels = loaded.value()->LevelDatas;
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[1]->ShapeSprite, nullptr);
    EXPECT_EQ(log.Count(LogType::Error, "no picture"), 1) << log.All();
}

// The path climbs out of the asset folder. It gets its own message, distinct from that of a
// missing picture, and the level stays in the list without a sprite.
TEST(LevelDataHolderLoad, APictureOutsideTheAssetsIsRefused) {
    LogRecorder log;
    auto loaded = LevelDataHolder::FromJson(
        File(R"({"LevelNumber":2,"ShapeSprite":"../../etc/passwd","Locked":true,"Stars":0})"), "levels.json");
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded.value()->LevelDatas[1]->ShapeSprite, nullptr);
    EXPECT_EQ(log.Count(LogType::Error, "outside the asset folder"), 1) << log.All();
}

// Member names are matched by case: the lower-case "stars" is reported as unknown, and its 3 must
// not replace the 0 given under "Stars".
TEST(LevelDataHolderLoad, AnUnknownMemberIsAWarningOnly) {
    LogRecorder log;
    auto loaded = LevelDataHolder::FromJson(
        File(R"({"LevelNumber":2,"ShapeSprite":"sprites/shapes/level_02.png","Locked":true,"Stars":0,"stars":3})"),
        "levels.json");
    ASSERT_TRUE(loaded) << loaded.error();
    ASSERT_EQ(loaded.value()->LevelDatas.size(), 3u);
    EXPECT_EQ(loaded.value()->LevelDatas[1]->Stars, 0);
    EXPECT_EQ(log.Count(LogType::Warning, "\"stars\""), 1) << log.All();
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.All();
}

// The asset root is shared by all tests in the process. The fixture notes it on construction,
// before a test body can change it, and TearDown puts it back even when a fatal assertion ends the
// body early.
class GameDataAssetsTest : public ::testing::Test {
protected:
    void TearDown() override { Storage::SetAssetRoot(previousRoot_); }
    std::string previousRoot_ = Storage::AssetRoot();
};

TEST_F(GameDataAssetsTest, AreSharedWhileReferencedAndReloadedAfterwards) {
    auto first = GameDataAssets::Levels();
    auto again = GameDataAssets::Levels();
    EXPECT_EQ(first, again);
    // Writes into the shared object. Both references must then be dropped, because one still held
    // would keep the changed holder alive and the next call would hand it out again.
    first->LevelDatas[0]->Stars = 3;
    first.reset();
    again.reset();
    auto fresh = GameDataAssets::Levels();
    EXPECT_NE(fresh.get(), nullptr);
    // The reload is proved by the value and not by comparing addresses, since a new holder may be
    // allocated where the old one was.
    EXPECT_EQ(fresh->LevelDatas[0]->Stars, 0) << "a new run starts from the authored values";
}

TEST_F(GameDataAssetsTest, AMissingFileGivesAnEmptyListAndAnError) {
    // The root has to change before the holders are requested, as they are loaded on request.
    // Callers still get a holder, never null, so they can walk an empty list without a check.
    Storage::SetAssetRoot("/nonexistent-assets");
    LogRecorder log;
    auto levels = GameDataAssets::Levels();
    auto tools = GameDataAssets::Tools();
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(levels->LevelDatas.empty());
    EXPECT_TRUE(tools->ToolCategories.empty());
    EXPECT_EQ(log.Count(LogType::Error, "Cannot load levels.json"), 1) << log.All();
    EXPECT_EQ(log.Count(LogType::Error, "Cannot load tools.json"), 1) << log.All();
}

}  // namespace
