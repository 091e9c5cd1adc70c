#pragma once
// The game scene, headless, in a fresh data folder, with an ad manager of
// the test's own (it only counts requests; the test pays rewards), and
// helpers to end the level with a chosen match share and watch the
// game-over panel run.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/Constants.h"
#include "data/PersistentData.h"
#include "engine/core/InputScript.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "level/CoinEffect.h"
#include "level/GameSceneManager.h"
#include "level/LevelCompletePanel.h"
#include "scenes/GameRegistry.h"
#include "scenes/PersistentObjects.h"
#include "tests/ads/FakeAdapter.h"
#include "tests/data/DataTestSupport.h"

class PanelTest : public DataFolderTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { DataFolderTest::SetUp(); }
    void TearDown() override {
        app.reset();
        DataFolderTest::TearDown();
    }

    // Opens the game scene on `level` (1-based).
    void Open(int level, int width = 540, int height = 960) {
        app = std::make_unique<HeadlessApp>(kFrame, width, height);
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{level});
        ASSERT_TRUE(app->world().Boot(Constants::Scene_Game, PreludeWithTestAds(ads)));
        app->StepFrames(2);
        ads->Initialized = true;
        manager = GameSceneManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->_GameOverPanel, nullptr);
        panel = manager->_GameOverPanel->GetComponent<LevelCompletePanel>();
        ASSERT_NE(panel, nullptr) << "the game-over panel carries the level complete panel";
        level_ = PersistentData::Instance()->ActiveLevelData;
    }

    // Walks the stages with Next until the level ends, the match being `share`.
    void EndLevel(float share) {
        panel->MatchShare = [share] { return share; };
        for (int i = 0; i < 20 && !manager->IsGameOver(); ++i) manager->Button_Next();
        ASSERT_TRUE(manager->IsGameOver());
        ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    }

    bool Shown(const Ref<GameObject>& go) const { return go && go->activeInHierarchy(); }
    std::string PercentText() const { return panel->_PercentageTextObj->text(); }
    // Steps until the panel's whole sequence is over (count-up, stars,
    // buttons, the delayed control and the coin burst).
    void RunSequence() {
        app->StepSeconds(1.0f / panel->_PercentageFillSpeed + 3.0f * panel->_StarPopupDelay + 1.5f);
        for (int i = 0; i < 1200 && panel->_CoinEffect->bursting(); ++i) app->StepFrames(1);
    }

    std::unique_ptr<HeadlessApp> app;
    FakeAdapter* ads = nullptr;
    GameSceneManager* manager = nullptr;
    LevelCompletePanel* panel = nullptr;
    std::shared_ptr<LevelData> level_;
};
