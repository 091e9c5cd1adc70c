// Ads in the game itself: the ad manager built with the persistent objects,
// the game scene's banner, and what its leaving does.

#include <gtest/gtest.h>

#include "ads/GoogleAdManager.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "scenes/GameRegistry.h"
#include "scenes/PersistentObjects.h"
#include "tests/ads/FakeAdapter.h"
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

// The stage's tool area and the paint colours stand clear of a bottom banner in both
// orientations; without a banner they keep their authored places.
TEST(GameSceneLayout, TheBottomControlsStandClearOfTheBanner) {
    struct Size {
        int width, height;
    } sizes[] = {{540, 960}, {960, 540}};
    for (Size size : sizes) {
        TempDataDir dataDir;
        HeadlessApp app(1.0f / 60.0f, size.width, size.height);
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{});
        FakeAdapter* fake = nullptr;
        ASSERT_TRUE(app.world().Boot("SampleScene", PreludeWithTestAds(fake)));
        app.StepFrames(2);
        ASSERT_EQ(AdManager::Instance(), fake);
        // The paint stage, whose colours stand above its tool area.
        for (const char* stage : {"Canvas/SafeArea/Carve/Next", "Canvas/SafeArea/Smooth/Next", "Canvas/SafeArea/Polish/Next"}) {
            ASSERT_TRUE(app.Tap(stage));
            app.StepFrames(1);
        }
        auto bottomOf = [](const char* path) {
            GameObject* go = FindObjectByPath(path);
            return go ? static_cast<RectTransform*>(go->transform())->screenRect().y : -1.0f;
        };
        const float toolsBefore = bottomOf("Canvas/SafeArea/Paint"), colorsBefore = bottomOf("Canvas/SafeArea/Paint/Colors");
        // A banner lower than the strip's own margin moves nothing.
        fake->bottomBannerHeight = 0.5f * toolsBefore;
        app.StepFrames(2);
        EXPECT_NEAR(bottomOf("Canvas/SafeArea/Paint"), toolsBefore, 0.5f) << size.width << "x" << size.height;
        // A taller one lifts both rows together until the strip stands just
        // above it (12 canvas units, a few pixels), not a whole banner higher.
        fake->bottomBannerHeight = 0.25f * static_cast<float>(size.height);
        app.StepFrames(2);
        const float tools = bottomOf("Canvas/SafeArea/Paint"), colors = bottomOf("Canvas/SafeArea/Paint/Colors");
        EXPECT_GE(tools, fake->bottomBannerHeight) << size.width << "x" << size.height;
        EXPECT_LE(tools, fake->bottomBannerHeight + 12.0f) << size.width << "x" << size.height;
        EXPECT_NEAR(colors - colorsBefore, tools - toolsBefore, 0.5f);
        fake->bottomBannerHeight = 0.0f;
        app.StepFrames(2);
        EXPECT_NEAR(bottomOf("Canvas/SafeArea/Paint"), toolsBefore, 0.5f);
    }
}

}  // namespace
