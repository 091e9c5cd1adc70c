/*
 * Checks how saved progress is laid over the authored level list. Each test starts from four
 * authored levels in a fixture, and most write a SaveData.json into the test's temporary folder
 * before calling BackUpOriginalData, then compare locks and stars with what the records say. The
 * cases cover a missing file, records for unknown levels, repeated records and repeated level
 * numbers. The last test closes the loop by saving through SaveLoadManager and applying the result
 * to a second list.
 */
#include <gtest/gtest.h>

#include "data/LevelDataHolder.h"
#include "data/SaveLoadManager.h"
#include "tests/data/DataTestSupport.h"

namespace {

class BackUpOriginalDataTest : public DataFolderTest {
protected:
    // Authored: level 1 open, the rest locked, no stars; every level has a sprite.
    void SetUp() override {
        // The base class must go first: it points storage at the fresh folder, and without it the
        // tests would read and write the save in the previous one.
        DataFolderTest::SetUp();
        for (int n : {1, 2, 3, 4}) {
            auto level = std::make_shared<LevelData>();
            level->LevelNumber = n;
            level->Locked = n != 1;
            level->ShapeSprite = Sprite::FromTexture(std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32));
            holder.LevelDatas.push_back(level);
        }
    }
    // Takes a position in the list, while level numbers start at 1: L(2) is level 3.
    const LevelData& L(int index) const { return *holder.LevelDatas[static_cast<std::size_t>(index)]; }
    LevelDataHolder holder;
};

TEST_F(BackUpOriginalDataTest, WithoutAFileNothingChanges) {
    holder.BackUpOriginalData();
    EXPECT_FALSE(L(0).Locked);
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(L(i).Locked);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(L(i).Stars, 0);
}

// The file lists level 2 before level 1, so the expected stars come out right only if records are
// matched by LevelNumber and not by position.
TEST_F(BackUpOriginalDataTest, AppliesLocksAndStarsAndNothingElse) {
    // Holding the old records keeps them alive, so a replacement could not reuse an address and
    // pass for the original.
    auto before = holder.LevelDatas;
    std::vector<const Sprite*> sprites;
    for (auto& level : holder.LevelDatas) sprites.push_back(level->ShapeSprite.get());
    // Written by an older list of two levels: levels 3 and 4 keep their authored values.
    WriteFile("SaveData.json",
              R"([{"LevelNumber":2,"Stars":1,"Locked":false},{"LevelNumber":1,"Stars":3,"Locked":false}])");
    holder.BackUpOriginalData();
    EXPECT_EQ(L(0).Stars, 3);
    EXPECT_FALSE(L(1).Locked);
    EXPECT_EQ(L(1).Stars, 1);
    EXPECT_TRUE(L(2).Locked);
    EXPECT_TRUE(L(3).Locked);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(holder.LevelDatas[i], before[i]) << "records are changed in place, never replaced";
        EXPECT_EQ(holder.LevelDatas[i]->LevelNumber, static_cast<int>(i) + 1);
        EXPECT_EQ(holder.LevelDatas[i]->ShapeSprite.get(), sprites[i]);
    }
}

// The unknown level comes first in the file, so level 3 getting its 2 stars shows that the loop
// goes on after skipping a record. The skip is logged as a plain message, not as an error.
TEST_F(BackUpOriginalDataTest, ARecordForALevelThatDoesNotExistIsSkipped) {
    WriteFile("SaveData.json",
              R"([{"LevelNumber":99,"Stars":3,"Locked":false},{"LevelNumber":3,"Stars":2,"Locked":false}])");
    LogRecorder log;
    holder.BackUpOriginalData();
    EXPECT_EQ(L(2).Stars, 2);
    EXPECT_FALSE(L(2).Locked);
    for (int i : {0, 1, 3}) EXPECT_EQ(L(i).Stars, 0);
    EXPECT_TRUE(L(1).Locked);
    EXPECT_TRUE(L(3).Locked);
    EXPECT_EQ(log.Count(LogType::Log, "no level 99"), 1) << log.All();
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.All();
    EXPECT_TRUE(Exists("SaveData.json")) << "a stale record is not a corrupt file";
}

// The later record is the worse one, 1 star and locked against 3 stars and unlocked, so a merge
// that kept the best values would fail here.
TEST_F(BackUpOriginalDataTest, ADuplicateRecordAppliesInFileOrderTheLaterOneLast) {
    WriteFile("SaveData.json",
              R"([{"LevelNumber":2,"Stars":3,"Locked":false},{"LevelNumber":2,"Stars":1,"Locked":true}])");
    LogRecorder log;
    holder.BackUpOriginalData();
    EXPECT_EQ(L(1).Stars, 1);
    EXPECT_TRUE(L(1).Locked);
    EXPECT_EQ(log.Count(LogType::Warning, "more than once"), 1) << log.All();
}

TEST_F(BackUpOriginalDataTest, TwoLevelsWithOneNumberTakeTheRecordOnTheFirst) {
    // The third entry now shares number 2 with the second. The record and FindLevel must both
    // settle on the earlier entry, leaving this one as authored.
    holder.LevelDatas[2]->LevelNumber = 2;
    WriteFile("SaveData.json", R"([{"LevelNumber":2,"Stars":3,"Locked":false}])");
    holder.BackUpOriginalData();
    EXPECT_EQ(L(1).Stars, 3);
    EXPECT_EQ(L(2).Stars, 0);
    EXPECT_TRUE(L(2).Locked);
    EXPECT_EQ(holder.FindLevel(2), holder.LevelDatas[1]);
}

TEST_F(BackUpOriginalDataTest, WhatIsSavedComesBackOnTheNextStart) {
    holder.LevelDatas[0]->Stars = 3;
    holder.LevelDatas[1]->Locked = false;
    ASSERT_TRUE(SaveLoadManager::SaveData(holder.LevelDatas));
    // The comparison is on the exact text, so key order, spacing and the absence of the sprite are
    // all part of the saved format that this test pins.
    EXPECT_EQ(ReadFile("SaveData.json"),
              R"([{"LevelNumber":1,"Stars":3,"Locked":false},{"LevelNumber":2,"Stars":0,"Locked":false},)"
              R"({"LevelNumber":3,"Stars":0,"Locked":true},{"LevelNumber":4,"Stars":0,"Locked":true}])");

    // A second list with authored values stands in for the next start; it shares no records with
    // the first, so the progress can only have come from the file.
    LevelDataHolder fresh;
    for (int n : {1, 2, 3, 4}) {
        auto level = std::make_shared<LevelData>();
        level->LevelNumber = n;
        level->Locked = n != 1;
        fresh.LevelDatas.push_back(level);
    }
    fresh.BackUpOriginalData();
    EXPECT_EQ(fresh.LevelDatas[0]->Stars, 3);
    EXPECT_FALSE(fresh.LevelDatas[1]->Locked);
    EXPECT_TRUE(fresh.LevelDatas[2]->Locked);
}

}  // namespace
