// The game scene's manager in the game itself: its stages, the unlock and
// save of the following level, the exits that guard each other and the
// fix-log offer at the end of a level.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "carving/WoodCuttingController.h"
#include "data/PersistentData.h"
#include "data/SaveLoadManager.h"
#include "engine/core/InputScript.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/LoadingScreen.h"
#include "framework/AndroidManager.h"
#include "level/GameSceneManager.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "scenes/GameRegistry.h"
#include "tests/tools/ToolFixture.h"
#include "tools/Tool.h"
#include <algorithm>

namespace {

// The game scene as the tool tests boot it, with its manager and levels.
class GameSceneFlow : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        if (HasFatalFailure()) return;
        manager = GameSceneManager::Instance();
        ASSERT_NE(manager, nullptr);
        data = PersistentData::Instance();
        ASSERT_NE(data, nullptr);
        ASSERT_GE(levels().size(), 3u);
    }
    std::vector<std::shared_ptr<LevelData>>& levels() { return data->LevelDataHolder->LevelDatas; }
    std::string SaveFileText() const {
        auto text = Storage::ReadAllText(SaveLoadManager::FilePath());
        return text ? text.value() : std::string("(no file)");
    }
    // Walks the stages to the end of the level.
    void FinishStages() {
        for (std::size_t i = 0; i < manager->_Stages.size(); ++i) manager->Button_Next();
        ASSERT_TRUE(manager->IsGameOver());
    }

    GameSceneManager* manager = nullptr;
    PersistentData* data = nullptr;
};

TEST_F(GameSceneFlow, NextWalksTheStagesShowingOnlyTheCurrentOnesObjectsThenEndsTheLevel) {
    const auto& stages = manager->_Stages;
    ASSERT_FALSE(stages.empty());
    ASSERT_NE(manager->_GameOverPanel, nullptr);
    for (std::size_t k = 0; k < stages.size(); ++k) {
        ASSERT_EQ(manager->currentStageIndex(), static_cast<int>(k));
        for (std::size_t s = 0; s < stages.size(); ++s) {
            for (GameObject* go : stages[s].Objects) {
                if (std::find(stages[k].Objects.begin(), stages[k].Objects.end(), go) != stages[k].Objects.end()) continue;
                EXPECT_FALSE(go->activeSelf()) << go->name() << " of stage " << s << " shows in stage " << k;
            }
        }
        for (GameObject* go : stages[k].Objects) EXPECT_TRUE(go->activeSelf()) << go->name() << " in stage " << k;
        EXPECT_FALSE(manager->_GameOverPanel->activeSelf());
        manager->Button_Next();
    }
    EXPECT_TRUE(manager->IsGameOver());
    EXPECT_TRUE(manager->_GameOverPanel->activeSelf());
    for (const auto& stage : stages)
        for (GameObject* go : stage.Objects) EXPECT_FALSE(go->activeSelf()) << go->name() << " after the last stage";
}

// Every stage's Next stands on the same spot: a finger pressing Next twice
// quickly presses the next stage's Next the second time. That second press
// is the same double press and walks nowhere; on Polish it would end the
// level unpainted. A press once the new stage has been up a moment walks on.
TEST_F(GameSceneFlow, AQuickDoublePressOnNextWalksOneStage) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> taps;  // frame from now, stage whose Next is tapped
        int stageAfter;
        int holdFrames = 0;  // the last press held this long before its release (0: a tap)
    };
    const Case cases[] = {
        {"Carve's Next twice, 4 frames apart", {{1, "Carve"}, {5, "Smooth"}}, 1},
        {"Carve's Next twice, 12 frames apart", {{1, "Carve"}, {13, "Smooth"}}, 1},
        {"Polish's Next twice, 3 frames apart", {{1, "Carve"}, {31, "Smooth"}, {61, "Polish"}, {64, "Paint"}}, 3},
        {"a second press half a second later", {{1, "Carve"}, {31, "Smooth"}}, 2},
        {"a second press begun at once and held past the guard", {{1, "Carve"}, {3, "Smooth"}}, 1, 27},
        {"a press begun after the guard and held", {{1, "Carve"}, {25, "Smooth"}}, 2, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::LoadScene("SampleScene");
        app.StepFrames(2);
        GameSceneManager* m = GameSceneManager::Instance();
        ASSERT_NE(m, nullptr);
        ASSERT_GE(m->_Stages.size(), 4u);
        ASSERT_EQ(m->currentStageIndex(), 0);
        const long long now = app.world().frameCount();
        Json events = Json::array();
        for (std::size_t i = 0; i < c.taps.size(); ++i) {
            const auto& [frame, stage] = c.taps[i];
            const std::string next = std::string("Canvas/SafeArea/") + stage + "/Next";
            if (i + 1 < c.taps.size() || c.holdFrames == 0) {
                events.push_back({{"frame", now + frame}, {"tap", next}});
                continue;
            }
            // A finger's own press and release on the Next that stands there.
            GameObject* button = FindObjectByPath("Canvas/SafeArea/Carve/Next");
            ASSERT_NE(button, nullptr);
            const Rect r = static_cast<RectTransform*>(button->transform())->screenRect();
            const float x = r.x + r.width / 2, y = static_cast<float>(app.world().screenHeight()) - (r.y + r.height / 2);
            events.push_back({{"frame", now + frame}, {"pointer", "down"}, {"x", x}, {"y", y}});
            events.push_back({{"frame", now + frame + c.holdFrames}, {"pointer", "up"}, {"x", x}, {"y", y}});
        }
        auto script = InputScript::Parse(events.dump());
        ASSERT_TRUE(script.ok()) << script.error();
        app.backend().SetScript(std::move(script).value());
        app.StepFrames(c.taps.back().first + c.holdFrames + 2);
        ASSERT_FALSE(app.world().quitRequested) << "a tap found no shown Next";
        EXPECT_EQ(m->currentStageIndex(), c.stageAfter);
        EXPECT_FALSE(m->IsGameOver());
    }
}

// A Next tap while a tool is held takes the tool away, so the player picks one of the new stage.
TEST_F(GameSceneFlow, ANextTapRemovesTheHeldTool) {
    if (manager->_Stages.size() < 2) GTEST_SKIP() << "the scene has one stage";
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/Carve/Tools/Row/ChiselPointed"));
    app.StepFrames(1);
    ASSERT_TRUE(wood->ActiveTool.Get());
    manager->Button_Next();
    app.StepFrames(1);
    EXPECT_FALSE(wood->ActiveTool.Get());
    EXPECT_EQ(FindObjectOfType<Tool>(), nullptr);
}

// The stars earned on the last level of the list are written too, although no level follows to unlock.
TEST_F(GameSceneFlow, FinishingTheLastLevelSavesItsStars) {
    data->ActiveLevelData = levels().back();
    levels().back()->Stars = 3;
    manager->UnlockNextLevel();
    EXPECT_EQ(SaveFileText(), SaveLoadManager::Serialize(levels()));
    EXPECT_NE(SaveFileText().find("\"Stars\":3"), std::string::npos);
}

TEST_F(GameSceneFlow, UnlockNextLevelUnlocksTheFollowingLevelOnlyAndSavesTheList) {
    ASSERT_TRUE(levels()[1]->Locked);
    manager->UnlockNextLevel();
    EXPECT_FALSE(levels()[1]->Locked);
    EXPECT_TRUE(levels()[2]->Locked);
    EXPECT_EQ(SaveFileText(), SaveLoadManager::Serialize(levels()));
}

struct ExitCase {
    const char* name;
    void (*taps)(GameSceneManager&);
    int activeLevelAfter;   // the level the game scene opens with next
    bool secondUnlocked;
    bool thirdUnlocked;
};

// Once one exit has begun, every further exit tap does nothing: a double
// tap on Next Level does not skip a level, and Next Level during the
// restart's delay does not carry the restart on to the next level.
TEST_F(GameSceneFlow, OnceTheSceneIsLeavingEveryFurtherExitDoesNothing) {
    const ExitCase cases[] = {
        {"Next Level once", [](GameSceneManager& m) { m.Button_NextLevel(); }, 2, true, false},
        {"Next Level twice", [](GameSceneManager& m) { m.Button_NextLevel(); m.Button_NextLevel(); }, 2, true, false},
        {"Restart then Next Level", [](GameSceneManager& m) { m.Button_Restart(); m.Button_NextLevel(); }, 1, false, false},
        {"Restart with ad then Next Level",
         [](GameSceneManager& m) { m.Button_RestartWithAd(); m.Button_NextLevel(); }, 1, false, false},
        {"Next Level then Restart", [](GameSceneManager& m) { m.Button_NextLevel(); m.Button_Restart(); }, 2, true, false},
        {"Back then Next Level", [](GameSceneManager& m) { m.Button_Back(); m.Button_NextLevel(); }, 1, false, false},
    };
    SceneManager::RegisterScene("LevelSelect", [] { GameObject::Create("LevelSelectStandIn"); });
    for (const ExitCase& c : cases) {
        for (std::size_t i = 0; i < levels().size(); ++i) levels()[i]->Locked = i > 0;
        data->ActiveLevelData = levels().front();
        SceneManager::LoadScene("SampleScene");
        app.StepFrames(2);
        GameSceneManager* m = GameSceneManager::Instance();
        ASSERT_NE(m, nullptr) << c.name;
        ASSERT_FALSE(m->IsLeaving()) << c.name;
        c.taps(*m);
        app.StepFrames(10);  // within the half second of the reload's delay
        if (GameSceneManager* still = GameSceneManager::Instance(); still == m) m->Button_NextLevel();
        app.StepSeconds(1.5f);
        EXPECT_EQ(data->ActiveLevelData->LevelNumber, c.activeLevelAfter) << c.name;
        EXPECT_EQ(!levels()[1]->Locked, c.secondUnlocked) << c.name;
        EXPECT_EQ(!levels()[2]->Locked, c.thirdUnlocked) << c.name;
    }
}

// Back leaves for the level select, which closes the loading overlay.
TEST_F(GameSceneFlow, BackGoesToTheLevelSelect) {
    ASSERT_TRUE(SceneManager::HasScene("LevelSelect"));
    manager->Button_Back();
    EXPECT_TRUE(manager->IsLeaving());
    app.StepSeconds(1.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "LevelSelect");
    EXPECT_EQ(GameSceneManager::Instance(), nullptr);
}

// Next Level after the last level saves its stars and goes back to the main
// menu, which closes the loading overlay.
TEST_F(GameSceneFlow, NextLevelAfterTheLastLevelGoesToTheMainMenu) {
    ASSERT_TRUE(SceneManager::HasScene("MainMenu"));
    data->ActiveLevelData = levels().back();
    levels().back()->Stars = 2;
    manager->Button_NextLevel();
    EXPECT_TRUE(manager->IsLeaving());
    EXPECT_EQ(SaveFileText(), SaveLoadManager::Serialize(levels()));
    app.StepSeconds(1.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_EQ(GameSceneManager::Instance(), nullptr);
    LoadingScreen* loading = LoadingScreen::Instance();
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->gameObject()->activeSelf()) << "the main menu closes the overlay";
}

// At the end of the level the log is scored: the repair offer goes and a cut
// reported after that cannot bring it back.
TEST_F(GameSceneFlow, GameOverHidesTheFixLogOfferForGood) {
    ASSERT_NE(manager->_FixLogButton, nullptr);
    wood->OnFixLogNeeded.Invoke();
    ASSERT_TRUE(manager->_FixLogButton->activeSelf());
    FinishStages();
    EXPECT_FALSE(manager->_FixLogButton->activeSelf());
    wood->OnFixLogNeeded.Invoke();
    manager->ActivateFixLogButton();
    EXPECT_FALSE(manager->_FixLogButton->activeSelf());
}

}  // namespace
