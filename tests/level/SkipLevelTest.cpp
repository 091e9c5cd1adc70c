// The rewarded skip on the panel of a failed level: its reward unlocks,
// saves and opens the next level; a reward that comes after the player took
// another way out changes nothing.

#include <gtest/gtest.h>

#include <string>

#include "data/SaveLoadManager.h"
#include "engine/core/InputScript.h"
#include "tests/level/PanelFixture.h"

namespace {

const std::string kSkip = "GameOverCanvas/GameOverPanel/CardHolder/Card/RestartLevelButtons/SkipLevel";
const std::string kRestart = "GameOverCanvas/GameOverPanel/CardHolder/Card/RestartLevelButtons/Restart";
const std::string kBack = "Canvas/SafeArea/BackButton";

class SkipLevel : public PanelTest {
protected:
    // Level 1 failed, its panel run to the end: the restart group with the skip.
    void FailLevel1() {
        Open(1);
        EndLevel(0.5f);
        RunSequence();
        ASSERT_TRUE(Shown(panel->_RestartLevelButtons));
        ASSERT_TRUE(FindObjectByPath(kSkip) && FindObjectByPath(kSkip)->activeInHierarchy());
    }
    // A finger's press and release at the centre of the control at `path`.
    void FingerTap(const std::string& path) {
        GameObject* control = FindObjectByPath(path);
        ASSERT_TRUE(control && control->activeInHierarchy()) << path;
        const Rect r = static_cast<RectTransform*>(control->transform())->screenRect();
        const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        app->PointerDown(centre);
        app->StepFrames(1);
        app->PointerUp(centre);
        app->StepFrames(1);
    }
    LevelData& Level(int number) { return *PersistentData::Instance()->LevelDataHolder->LevelDatas[number - 1]; }
};

TEST_F(SkipLevel, TheRewardUnlocksSavesAndOpensTheNextLevel) {
    ASSERT_NO_FATAL_FAILURE(FailLevel1());
    ASSERT_TRUE(Level(2).Locked);
    FingerTap(kSkip);
    EXPECT_EQ(ads->calls.rewardedShows, 1);
    app->StepSeconds(1.0f);
    EXPECT_TRUE(Level(2).Locked) << "no reward yet, no skip";
    EXPECT_EQ(PersistentData::Instance()->ActiveLevelData->LevelNumber, 1);
    EXPECT_FALSE(Exists("SaveData.json"));

    ads->ExecuteReward();
    app->StepFrames(2);
    EXPECT_FALSE(Level(2).Locked);
    EXPECT_TRUE(Level(3).Locked);
    EXPECT_EQ(Level(1).Stars, 0) << "the skipped level earned nothing";
    ASSERT_TRUE(Exists("SaveData.json"));
    EXPECT_EQ(ReadFile("SaveData.json"), SaveLoadManager::Serialize(PersistentData::Instance()->LevelDataHolder->LevelDatas));
    EXPECT_EQ(PersistentData::Instance()->ActiveLevelData->LevelNumber, 2);

    app->StepSeconds(1.5f);
    GameSceneManager* reopened = GameSceneManager::Instance();
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened, manager) << "the game scene did not open again";
    EXPECT_EQ(reopened->_LevelText->text(), "2");
}

// The player asked for the skip's video, then tapped Restart or Back before
// its reward came: the reward, early (the scene still leaving) or late (the
// scene gone), unlocks nothing, saves nothing and leaves the level as it is.
TEST_F(SkipLevel, ARewardAfterAnotherExitDoesNothing) {
    struct Case {
        const char* name;
        std::string exit;
        float rewardAfter;  // seconds after the exit's tap
        const char* scene;  // where the exit leads
    };
    const Case cases[] = {
        {"Restart, reward while the scene is leaving", kRestart, 0.1f, "SampleScene"},
        {"Restart, reward in the reloaded scene", kRestart, 2.0f, "SampleScene"},
        {"Back, reward while the scene is leaving", kBack, 0.0f, "LevelSelect"},
        {"Back, reward in the level select", kBack, 2.0f, "LevelSelect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(FailLevel1());
        FingerTap(kSkip);
        ASSERT_EQ(ads->calls.rewardedShows, 1);
        FingerTap(c.exit);
        ASSERT_TRUE(manager->IsLeaving());
        app->StepSeconds(c.rewardAfter);
        ads->ExecuteReward();
        app->StepSeconds(2.5f);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), c.scene);
        EXPECT_TRUE(Level(2).Locked);
        EXPECT_FALSE(Exists("SaveData.json"));
        EXPECT_EQ(PersistentData::Instance()->ActiveLevelData->LevelNumber, 1);
    }
}

}  // namespace
