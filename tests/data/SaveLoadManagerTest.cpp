/*
 * Checks how level progress is written to SaveData.json, read back and laid over the authored
 * levels, and what becomes of a file that is damaged, unreadable or only partly usable. Saving
 * goes through SaveLoadManager::SaveData. Loading is tested both as raw records and through
 * LevelDataHolder::BackUpOriginalData, which changes the levels already in the holder, so
 * LevelDatas must be filled before that call. Damaged files are told apart by outcome: one with no
 * usable record is moved aside and logged as an error, while one with some usable content stays in
 * place and gives warnings. The failure switches must be off again before the save or load that is
 * meant to succeed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "data/LevelDataHolder.h"
#include "data/SaveLoadManager.h"
#include "tests/data/DataTestSupport.h"

namespace {

// Makes a fresh object on each call, so two lists built from it share no levels and a test can
// change one list while comparing with the other.
std::shared_ptr<LevelData> Level(int number, bool locked, int stars) {
    auto level = std::make_shared<LevelData>();
    level->LevelNumber = number;
    level->Locked = locked;
    level->Stars = stars;
    return level;
}

// Three levels, the first passed with three stars.
std::vector<std::shared_ptr<LevelData>> ThreeLevels() { return {Level(1, false, 3), Level(2, false, 0), Level(3, true, 0)}; }

// The exact bytes expected for ThreeLevels(): members in the order LevelNumber, Stars, Locked and
// no spaces. The two must be changed together, since several tests save one and compare with the
// other.
const char* kThreeLevelsText =
    R"([{"LevelNumber":1,"Stars":3,"Locked":false},{"LevelNumber":2,"Stars":0,"Locked":false},{"LevelNumber":3,"Stars":0,"Locked":true}])";

class SaveLoadManagerTest : public DataFolderTest {};

TEST_F(SaveLoadManagerTest, WritesTheCompactFormByteForByte) {
    ASSERT_TRUE(SaveLoadManager::SaveData(ThreeLevels()));
    EXPECT_EQ(SaveLoadManager::FilePath(), dir_ + "/SaveData.json");
    EXPECT_EQ(ReadFile("SaveData.json"), kThreeLevelsText);
}

TEST_F(SaveLoadManagerTest, WritesNegativeAndLargeNumbersAndAnEmptyList) {
    // The empty list first: a later save keeps the records of levels its list lacks.
    ASSERT_TRUE(SaveLoadManager::SaveData({}));
    EXPECT_EQ(ReadFile("SaveData.json"), "[]");
    // Saving writes the star count as it stands. The limit of 0 to 3 is applied when a file is
    // laid over the levels, not here.
    ASSERT_TRUE(SaveLoadManager::SaveData({Level(-7, true, 2147483647)}));
    EXPECT_EQ(ReadFile("SaveData.json"), R"([{"LevelNumber":-7,"Stars":2147483647,"Locked":true}])");
}

TEST_F(SaveLoadManagerTest, ReadsBackWhatItWrote) {
    ASSERT_TRUE(SaveLoadManager::SaveData(ThreeLevels()));
    std::vector<SaveData> records = SaveLoadManager::LoadData();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].LevelNumber, 1);
    EXPECT_EQ(records[0].Stars, 3);
    EXPECT_FALSE(records[0].Locked);
    EXPECT_EQ(records[2].LevelNumber, 3);
    EXPECT_TRUE(records[2].Locked);
}

// A missing file is the normal state of a first start, so it must stay distinct from an empty
// file, which counts as corrupt below.
TEST_F(SaveLoadManagerTest, NoFileReadsAsNoRecordsWithoutComplaint) {
    LogRecorder log;
    EXPECT_TRUE(SaveLoadManager::LoadData().empty());
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.All();
}

TEST_F(SaveLoadManagerTest, MembersAreMatchedByNameAndExtrasIgnored) {
    WriteFile("SaveData.json", R"([ {"Locked": true, "Extra": [1], "Stars": 2, "LevelNumber": 5} ])");
    std::vector<SaveData> records = SaveLoadManager::LoadData();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].LevelNumber, 5);
    EXPECT_EQ(records[0].Stars, 2);
    EXPECT_TRUE(records[0].Locked);
}

// A file that does not parse as a list of records is logged, kept aside
// byte for byte, and read as no records.
struct CorruptCase {
    const char* name;
    // A std::string and not a C string, because one case holds a zero byte in the middle and would
    // otherwise be cut off there.
    std::string text;
};
// googletest finds this by argument lookup and shows the case name in failure output in place of
// the bytes of the struct.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class CorruptSaveFile : public SaveLoadManagerTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSaveFile, IsKeptAsideAndReadsAsNoRecords) {
    const std::string text = GetParam().text;
    WriteFile("SaveData.json", text);
    LogRecorder log;
    EXPECT_TRUE(SaveLoadManager::LoadData().empty());
    EXPECT_EQ(log.Count(LogType::Error, "SaveData.json does not parse"), 1) << log.All();
    EXPECT_EQ(log.Count(LogType::Error, "SaveData.json.corrupt"), 1) << log.All();
    // The file is moved, not copied: nothing is left under the save name for the next load to trip
    // over.
    EXPECT_FALSE(Exists("SaveData.json"));
    EXPECT_EQ(ReadFile("SaveData.json.corrupt"), text);
}

TEST_P(CorruptSaveFile, LeavesTheAuthoredLevelsAsTheyAre) {
    WriteFile("SaveData.json", GetParam().text);
    LogRecorder log;
    LevelDataHolder holder;
    holder.LevelDatas = ThreeLevels();
    // Loads the file and applies its records to LevelDatas. A corrupt file yields no records, so
    // locks and stars keep their authored values.
    holder.BackUpOriginalData();
    EXPECT_FALSE(holder.LevelDatas[0]->Locked);
    EXPECT_EQ(holder.LevelDatas[0]->Stars, 3);
    EXPECT_TRUE(holder.LevelDatas[2]->Locked);
    // The next save writes a fresh file and the corrupt one stays beside it.
    ASSERT_TRUE(SaveLoadManager::SaveData(holder.LevelDatas));
    EXPECT_EQ(ReadFile("SaveData.json"), kThreeLevelsText);
    EXPECT_EQ(ReadFile("SaveData.json.corrupt"), GetParam().text);
}

// Several cases are valid JSON and still count as corrupt: null, a single object, and a list in
// which no entry has a usable LevelNumber. In NulThenJunk the explicit length 49 covers 44
// characters of good list, the zero byte and four of junk. Without it the string would end at the
// zero byte and be a valid file.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptSaveFile,
    ::testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"Blank", " \n"},
                      CorruptCase{"Truncated", R"([{"LevelNumber":1,"Stars":3,"Locked":false},{"LevelNum)"},
                      CorruptCase{"NotJson", "level 1: 3 stars"}, CorruptCase{"JsonNull", "null"},
                      CorruptCase{"AnObject", R"({"LevelNumber":1,"Stars":3,"Locked":false})"},
                      CorruptCase{"LevelNumberWithFraction", R"([{"LevelNumber":1.5,"Stars":3,"Locked":false}])"},
                      CorruptCase{"LevelNumberNull", R"([{"LevelNumber":null,"Stars":3,"Locked":false}])"},
                      CorruptCase{"TrailingGarbage", R"([{"LevelNumber":1,"Stars":3,"Locked":false}]x)"},
                      CorruptCase{"NoRecordNamesALevel", R"([7,{"Stars":3,"Locked":false}])"},
                      CorruptCase{"NestedTooDeep", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"},
                      CorruptCase{"NulThenJunk", std::string("[{\"LevelNumber\":1,\"Stars\":3,\"Locked\":false}]\0junk", 49)}),
    [](const auto& info) { return std::string(info.param.name); });

// A file with something usable in it is applied as far as it goes: each
// record that names a level sets what it holds, stars are clamped into 0..3,
// every change is a warning, and the file stays where it is.
struct PartCase {
    const char* name;
    const char* text;
    // The expected state of levels 1 to 3 after loading. Levels the file does not name must keep
    // the starting state, locked with no stars.
    struct State {
        bool locked;
        int stars;
    } levels[3];
    const char* warning;
};
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

class PartlyUsableSaveFile : public SaveLoadManagerTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(PartlyUsableSaveFile, AppliesWhatItCanAndSaysWhatItLeftOut) {
    WriteFile("SaveData.json", GetParam().text);
    LogRecorder log;
    LevelDataHolder holder;
    // All levels start locked and without stars, so an open level or a star seen afterwards can
    // only have come from the file.
    holder.LevelDatas = {Level(1, true, 0), Level(2, true, 0), Level(3, true, 0)};
    holder.BackUpOriginalData();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(holder.LevelDatas[i]->Locked, GetParam().levels[i].locked) << "level " << i + 1;
        EXPECT_EQ(holder.LevelDatas[i]->Stars, GetParam().levels[i].stars) << "level " << i + 1;
    }
    // At least one, since a file may give further warnings. The check for no errors and the file
    // left in place are what separate these cases from the corrupt ones.
    EXPECT_GE(log.Count(LogType::Warning, GetParam().warning), 1) << log.All();
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.All();
    EXPECT_EQ(ReadFile("SaveData.json"), GetParam().text);
    EXPECT_FALSE(Exists("SaveData.json.corrupt"));
}

// A member of the wrong type costs only that member: with Stars as "3", level 1 is still unlocked
// but keeps its 0 stars, and with Locked as 0 it gets its 3 stars but stays locked. A whole number
// written as 3.0 is accepted with a warning, while 2.5 is refused and not rounded. The value
// 4294967296 is 2 to the power 32, which would become 0 if cut to 32 bits. Reading it as 3 shows
// that clamping comes before narrowing. Only a record without LevelNumber is skipped entirely, as
// nothing says where it belongs.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartlyUsableSaveFile,
    ::testing::Values(
        PartCase{"RecordNotObject", R"([{"LevelNumber":1,"Stars":3,"Locked":false},7])",
                 {{false, 3}, {true, 0}, {true, 0}}, "record 2 is an integer, not an object"},
        PartCase{"OneRecordWithoutLocked",
                 R"([{"LevelNumber":1,"Stars":2,"Locked":false},{"LevelNumber":2,"Stars":1},{"LevelNumber":3,"Stars":1,"Locked":false}])",
                 {{false, 2}, {true, 1}, {false, 1}}, "record 2 (level 2): \"Locked\" is missing"},
        PartCase{"StarsAsString", R"([{"LevelNumber":1,"Stars":"3","Locked":false}])",
                 {{false, 0}, {true, 0}, {true, 0}}, "\"Stars\" should be a whole number but is a string"},
        PartCase{"StarsWithAFraction", R"([{"LevelNumber":1,"Stars":2.5,"Locked":false}])",
                 {{false, 0}, {true, 0}, {true, 0}}, "\"Stars\" should be a whole number"},
        PartCase{"StarsWrittenAsFloat", R"([{"LevelNumber":1,"Stars":3.0,"Locked":false}])",
                 {{false, 3}, {true, 0}, {true, 0}}, "written as 3.0"},
        PartCase{"LockedAsNumber", R"([{"LevelNumber":1,"Stars":3,"Locked":0}])",
                 {{true, 3}, {true, 0}, {true, 0}}, "\"Locked\" should be true or false"},
        PartCase{"StarsNegative", R"([{"LevelNumber":1,"Stars":-5,"Locked":false}])",
                 {{false, 0}, {true, 0}, {true, 0}}, "outside 0 to 3; reading it as 0"},
        PartCase{"StarsHuge", R"([{"LevelNumber":1,"Stars":2147483647,"Locked":false}])",
                 {{false, 3}, {true, 0}, {true, 0}}, "outside 0 to 3; reading it as 3"},
        PartCase{"StarsBeyond32Bits", R"([{"LevelNumber":1,"Stars":4294967296,"Locked":false}])",
                 {{false, 3}, {true, 0}, {true, 0}}, "reading it as 3"},
        PartCase{"RecordWithoutNumber", R"([{"Stars":3,"Locked":false},{"LevelNumber":2,"Stars":1,"Locked":false}])",
                 {{true, 0}, {false, 1}, {true, 0}}, "record 1: \"LevelNumber\" is missing; skipping it"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLoadManagerTest, ACrashBeforeTheRenameLeavesThePreviousFileWhole) {
    ASSERT_TRUE(SaveLoadManager::SaveData(ThreeLevels()));
    // A second call gives separate objects, so these edits do not reach the levels of the save
    // that succeeded.
    auto changed = ThreeLevels();
    changed[1]->Stars = 2;
    changed[2]->Locked = false;

    LogRecorder log;
    StorageTesting::SimulateCrashBeforeRename(true);
    // The failure is reported in the return value as well as in the log, so a caller can tell that
    // the progress is not on disk.
    EXPECT_FALSE(SaveLoadManager::SaveData(changed));
    StorageTesting::SimulateCrashBeforeRename(false);
    EXPECT_EQ(log.Count(LogType::Error, "Cannot save level progress"), 1) << log.All();

    // After the "restart": the old file, whole, is what the game reads.
    EXPECT_EQ(ReadFile("SaveData.json"), kThreeLevelsText);
    LevelDataHolder holder;
    holder.LevelDatas = {Level(1, true, 0), Level(2, true, 0), Level(3, true, 0)};
    holder.BackUpOriginalData();
    EXPECT_EQ(holder.LevelDatas[0]->Stars, 3);
    EXPECT_FALSE(holder.LevelDatas[1]->Locked);
    // Level 2 is unlocked but has 0 stars: the old record was applied, not the 2 stars of the
    // failed save.
    EXPECT_EQ(holder.LevelDatas[1]->Stars, 0);
    EXPECT_TRUE(holder.LevelDatas[2]->Locked);
    EXPECT_EQ(log.Count(LogType::Error, "does not parse"), 0) << log.All();

    // The next save goes through and replaces it.
    ASSERT_TRUE(SaveLoadManager::SaveData(changed));
    EXPECT_EQ(ReadFile("SaveData.json"),
              R"([{"LevelNumber":1,"Stars":3,"Locked":false},{"LevelNumber":2,"Stars":2,"Locked":false},{"LevelNumber":3,"Stars":0,"Locked":false}])");
}

TEST_F(SaveLoadManagerTest, ACrashOnTheFirstEverSaveLeavesNoFileBehind) {
    LogRecorder log;
    StorageTesting::SimulateCrashBeforeRename(true);
    EXPECT_FALSE(SaveLoadManager::SaveData(ThreeLevels()));
    StorageTesting::SimulateCrashBeforeRename(false);
    EXPECT_FALSE(Exists("SaveData.json"));
    // Whatever the broken save left on disk must not be taken for a save file, so this reads like
    // a first start: no records and no parse error.
    EXPECT_TRUE(SaveLoadManager::LoadData().empty());
    EXPECT_EQ(log.Count(LogType::Error, "does not parse"), 0) << log.All();
}

}  // namespace

namespace {

// A file that cannot be read is moved aside, so the next save cannot
// replace the progress it may hold.
TEST_F(SaveLoadManagerTest, AnUnreadableFileIsKeptAsideBeforeTheNextSave) {
    // The content is perfectly good and only the reading fails, so the copy kept aside still holds
    // all three levels.
    WriteFile("SaveData.json", kThreeLevelsText);
    LogRecorder log;
    StorageTesting::SimulateReadFailure(true);
    EXPECT_TRUE(SaveLoadManager::LoadData().empty());
    StorageTesting::SimulateReadFailure(false);
    EXPECT_EQ(log.Count(LogType::Error, "SaveData.json cannot be read"), 1) << log.All();
    EXPECT_EQ(ReadFile("SaveData.json.corrupt"), kThreeLevelsText);

    ASSERT_TRUE(SaveLoadManager::SaveData({Level(1, false, 0)}));
    // Only level 1 is written. A save keeps records from the current save file, not from a copy
    // set aside, so levels 2 and 3 survive only in that copy.
    EXPECT_EQ(ReadFile("SaveData.json"), R"([{"LevelNumber":1,"Stars":0,"Locked":false}])");
    EXPECT_EQ(ReadFile("SaveData.json.corrupt"), kThreeLevelsText);
}

}  // namespace

namespace {

// Each unusable file gets a name of its own: a second bad save or
// preference file never replaces the evidence of the first.
TEST_F(SaveLoadManagerTest, ASecondUnusableFileIsKeptBesideTheFirst) {
    const struct {
        const char* file;
        // Each entry makes its owner read the file again, so one loop can put both stores through
        // the same two bad files.
        void (*load)();
    } files[] = {
        {"SaveData.json", [] { (void)SaveLoadManager::LoadData(); }},
        {"Preferences.json", [] {
             // Reload alone might not touch the file, so a value is asked for as well. Without the
             // reload, the second round could be answered from memory.
             PlayerPrefs::Reload();
             (void)PlayerPrefs::GetInt("CoinCount");
         }},
    };
    for (const auto& f : files) {
        const std::string name = f.file;
        LogRecorder log;
        WriteFile(name, "first {");
        f.load();
        WriteFile(name, "second {");
        f.load();
        EXPECT_EQ(ReadFile(name + ".corrupt"), "first {") << name;
        // The first copy takes the plain .corrupt name and the next one gets a number, starting at
        // 2. Reusing the plain name would overwrite "first {".
        EXPECT_EQ(ReadFile(name + ".corrupt.2"), "second {") << name;
        EXPECT_EQ(log.Count(LogType::Error, "keeping it as " + name + ".corrupt.2"), 1) << log.All();
    }
}

}  // namespace

namespace {

// A run with a shorter level list keeps, at its first save, the records of
// the levels it lacks, exactly as the file had them.
TEST_F(SaveLoadManagerTest, ASaveKeepsTheRecordsOfLevelsTheListLacks) {
    const std::string other5 = R"({"LevelNumber":5,"Stars":2,"Locked":false})";
    // Stars is a string here and Note is no known member. The record can come out unchanged only
    // if its original text is kept, since rebuilding it from parsed fields would lose both.
    const std::string other9 = R"({"LevelNumber":9,"Stars":"three","Locked":false,"Note":"odd"})";
    // The file order is 1, 5, 2, 9, with the unlisted levels mixed in. The save writes the listed
    // levels first and then the kept records in the order the file had them: 1, 2, 3, 5, 9.
    WriteFile("SaveData.json", std::string(R"([{"LevelNumber":1,"Stars":1,"Locked":false},)") + other5 + "," +
                                   R"({"LevelNumber":2,"Stars":0,"Locked":true},)" + other9 + "]");
    LogRecorder quiet;
    ASSERT_TRUE(SaveLoadManager::SaveData(ThreeLevels()));
    // Drops the closing bracket of the expected list so that the kept records can be joined on
    // before a new one.
    EXPECT_EQ(ReadFile("SaveData.json"), std::string(kThreeLevelsText).substr(0, std::strlen(kThreeLevelsText) - 1) +
                                             "," + other5 + "," + other9 + "]");
    // Saved again, still there; and the longer list gets its stars back.
    ASSERT_TRUE(SaveLoadManager::SaveData(ThreeLevels()));
    std::vector<std::shared_ptr<LevelData>> longer = ThreeLevels();
    longer.push_back(Level(5, true, 0));
    LevelDataHolder holder;
    holder.LevelDatas = longer;
    holder.BackUpOriginalData();
    // The level went in locked with no stars, so the 2 comes from the record that two saves with
    // the shorter list carried along.
    EXPECT_EQ(longer[3]->Stars, 2);
    EXPECT_FALSE(longer[3]->Locked);
    // A list that has the level again writes it from the list, once.
    longer[3]->Stars = 3;
    ASSERT_TRUE(SaveLoadManager::SaveData(longer));
    const std::string text = ReadFile("SaveData.json");
    // The kept record must give way once the list has its level again. Otherwise level 5 would be
    // in the file twice, with 2 and with 3 stars.
    EXPECT_EQ(text.find(R"("LevelNumber":5,"Stars":2)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"LevelNumber":5,"Stars":3,"Locked":false})"), std::string::npos) << text;
    EXPECT_NE(text.find(other9), std::string::npos) << text;
}

// The parser keeps the last of a repeated member; the file says so in one line.
TEST_F(SaveLoadManagerTest, AMemberNamedTwiceInARecordIsOneWarningForTheFile) {
    // Records 1, 3 and 4 repeat a member and record 2 does not. The warning names the first case
    // and counts the rest, which gives "record 1" and "2 more records". Locked appears three times
    // in record 3, which still counts as one record.
    WriteFile("SaveData.json", R"([{"LevelNumber":1,"Stars":3,"Stars":0,"Locked":false},)"
                               R"({"LevelNumber":2,"Stars":1,"Locked":false},)"
                               R"({"LevelNumber":3,"Locked":true,"Locked":false,"Locked":true,"Stars":0},)"
                               R"({"LevelNumber":4,"LevelNumber":4,"Stars":0,"Locked":true}])");
    LogRecorder log;
    const std::vector<SavedRecord> records = SaveLoadManager::LoadRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].Stars, 0) << "the last of each is read";
    EXPECT_EQ(log.Count(LogType::Warning), 1) << log.All();
    EXPECT_EQ(log.Count(LogType::Warning, "record 1 names \"Stars\" more than once, and 2 more records"), 1) << log.All();
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.All();
}

}  // namespace
