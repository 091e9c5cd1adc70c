// Ads in the game itself: the ad manager built with the persistent objects,
// the game scene's banner, and what its leaving does.

#include <gtest/gtest.h>

#include "ads/GoogleAdManager.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "scenes/GameRegistry.h"
#include "tests/engine_core/TempDir.h"

namespace {

class GameSceneAds : public ::testing::Test {
protected:
    void SetUp() override {
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{});
        ASSERT_TRUE(app.world().Boot("SampleScene", PreludeFor("SampleScene")));
        app.StepFrames(1);
        google = dynamic_cast<GoogleAdManager*>(AdManager::Instance());
        ASSERT_NE(google, nullptr) << "the bound ad manager is the first network's adapter";
    }
    TempDataDir dataDir;
    HeadlessApp app;
    GoogleAdManager* google = nullptr;
};

TEST_F(GameSceneAds, TheManagerIsUpBeforeTheFirstFrameAndTheBannerSitsAtTheBottomUntilTheSceneGoes) {
    EXPECT_TRUE(google->Initialized);
    EXPECT_TRUE(google->_TestMode);
    ASSERT_TRUE(google->bannerView()) << "the game scene asks for its banner before its first frame";
    EXPECT_EQ(google->bannerView()->Edge(), AdKit::ScreenEdge::Bottom);
    app.StepFrames(2);
    EXPECT_EQ(google->gameObject()->scene(), &SceneManager::GetPersistentScene());

    SceneManager::LoadScene("Splash");
    app.StepFrames(1);
    ASSERT_EQ(AdManager::Instance(), google) << "the persistent manager stays and the splash's copy goes";
    EXPECT_FALSE(google->bannerView()) << "leaving the game scene takes the banner down";
}

}  // namespace
