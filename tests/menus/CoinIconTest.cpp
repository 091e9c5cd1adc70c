// The coin looks the same on every screen: every picture of a coin the game
// shows (the coin labels, the prices, the buy popup, the coins the complete
// panel flies) is the one coin picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Constants.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "level/GameSceneManager.h"
#include "level/LevelCompletePanel.h"
#include "level/CoinEffect.h"
#include "platform/ui.h"
#include "scenes/CoinIcon.h"
#include "scenes/GameRegistry.h"
#include "tests/data/DataTestSupport.h"

namespace {

void ShowAll(Transform* t) {
    if (t->gameObject()->name() == "DebugScreen") return;
    if (!t->gameObject()->activeSelf()) t->gameObject()->SetActive(true);
    for (Transform* child : t->children()) ShowAll(child);
}

bool IsCoinPicture(const Image* image) {
    const std::string name = image->sprite ? image->sprite->name : "";
    return name.find("coin") != std::string::npos;
}

// Every image of the scene named like a coin or showing a coin picture.
void Collect(Transform* t, std::vector<Image*>& coins) {
    if (auto* image = t->gameObject()->GetComponent<Image>();
        image && (IsCoinPicture(image) || t->gameObject()->name() == "Coin"))
        coins.push_back(image);
    for (Transform* child : t->children()) Collect(child, coins);
}

class CoinIconTest : public DataFolderTest, public ::testing::WithParamInterface<std::string> {
protected:
    void TearDown() override {
        app.reset();
        DataFolderTest::TearDown();
    }
    std::unique_ptr<HeadlessApp> app;
};

TEST_P(CoinIconTest, EveryCoinOnTheScreenIsTheOneCoinPicture) {
    app = std::make_unique<HeadlessApp>(1.0f / 60.0f, 540, 960);
    AndroidManager::ResetForTesting();
    RegisterGame(GameStart{});
    ASSERT_TRUE(app->world().Boot(GetParam(), PreludeFor(GetParam())));
    app->StepFrames(3);
    for (GameObject* root : AllRootObjects()) ShowAll(root->transform());
    // The complete panel's coins exist while they fly.
    if (GameSceneManager* manager = GameSceneManager::Instance())
        if (auto* panel = manager->_GameOverPanel->GetComponent<LevelCompletePanel>()) panel->_CoinEffect->InitCoins(3);
    app->StepFrames(1);
    std::vector<Image*> coins;
    for (GameObject* root : AllRootObjects()) Collect(root->transform(), coins);
    EXPECT_FALSE(coins.empty()) << "no coin on " << GetParam();
    for (Image* coin : coins)
        EXPECT_EQ(coin->sprite ? coin->sprite->name : "(none)", CoinIcon::kSpritePath) << coin->gameObject()->Path();
}

INSTANTIATE_TEST_SUITE_P(Scenes, CoinIconTest,
                         ::testing::Values(Constants::Scene_MainMenu, Constants::Scene_Game),
                         [](const auto& info) { return info.param; });

}  // namespace
