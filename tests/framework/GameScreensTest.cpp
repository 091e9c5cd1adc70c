// The shared screens in the game as it runs: the splash moving on, the game
// scene's own controls going through the loading overlay, and the settings
// popup opened from the game scene.

#include <gtest/gtest.h>

#include "data/Constants.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/LoadingScreen.h"
#include "framework/SettingsManager.h"
#include "menus/SplashScreenManager.h"
#include "scenes/GameRegistry.h"
#include "tests/data/DataTestSupport.h"
#include "tests/framework/ScreensFixture.h"

namespace {

class GameScreensTest : public DataFolderTest {
protected:
    void Start(const std::string& scene) {
        RegisterGame(GameStart{});
        ASSERT_TRUE(app.world().Boot(scene, PreludeFor(scene)));
        SceneManager::SceneLoaded().Subscribe([this](Scene& s, LoadMode) { loads.push_back(s.name()); });
    }
    void TapAt(const std::string& path) { ::TapAt(app, path); }
    static bool Shown(Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    HeadlessApp app;  // 60 frames a second
    std::vector<std::string> loads;
};

TEST_F(GameScreensTest, ADoubleTapOnRestartReloadsTheGameSceneOnceUnderTheOverlay) {
    Start(Constants::Scene_Game);
    app.StepFrames(2);
    LoadingScreen* loading = LoadingScreen::Instance();
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(Shown(loading)) << "the game scene closed the overlay it never needed";
    TapAt("Canvas/SafeArea/RestartButton");
    TapAt("Canvas/SafeArea/RestartButton");
    app.StepFrames(1);
    EXPECT_TRUE(Shown(loading));
    int framesShown = 1;
    for (; Shown(loading) && framesShown < 300; ++framesShown) {
        TapAt("Canvas/SafeArea/RestartButton");  // on the overlay, every frame it is up
        app.StepFrames(1);
    }
    EXPECT_EQ(loads, std::vector<std::string>{Constants::Scene_Game}) << "one reload, however many taps";
    EXPECT_GE(framesShown, 60) << "up for the whole minimum second";
    EXPECT_LE(framesShown, 70) << "closed by the arriving scene, not left up";
    EXPECT_EQ(LoadingScreen::Instance(), loading) << "the same overlay, kept across the load";
}

// The splash plays its logo, then loads the next scene at once, without the
// loading overlay: within a few seconds, and never before its fallback.
TEST_F(GameScreensTest, TheSplashMovesOnAtOnceWithoutTheOverlay) {
    Start("Splash");
    LoadingScreen* loading = LoadingScreen::Instance();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(SplashScreenManager::Instance(), nullptr);
    const float delay = SplashScreenManager::Instance()->loadSceneBackupDelay;
    int frames = 0;
    bool overlaySeen = false;
    while (loads.empty() && frames < 600) {
        app.StepFrames(1), ++frames;
        overlaySeen = overlaySeen || Shown(loading);
    }
    ASSERT_EQ(loads.size(), 1u) << "the splash left within ten seconds";
    EXPECT_EQ(loads.front(), Constants::Scene_MainMenu);
    EXPECT_FALSE(overlaySeen) << "the splash moves on without the overlay";
    EXPECT_GE(frames, static_cast<int>(delay * 60.0f)) << "the logo plays until the fallback";
    EXPECT_LE(frames, static_cast<int>((delay + 1.0f) * 60.0f)) << "and its finish is short";
    app.StepFrames(2);
    EXPECT_FALSE(Shown(loading));
    EXPECT_EQ(SplashScreenManager::Instance(), nullptr) << "the splash ended with its scene";
}

TEST_F(GameScreensTest, TheGearOpensTheSettingsPopupAndItsCloseControlHidesIt) {
    Start(Constants::Scene_Game);
    app.StepFrames(2);
    SettingsManager* settings = SettingsManager::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(Shown(settings));
    TapAt("Canvas/SafeArea/SettingsButton");
    app.StepFrames(1);
    EXPECT_TRUE(Shown(settings));
    TapAt("Canvas/SafeArea/RestartButton");  // under the popup's backdrop
    app.StepFrames(1);
    EXPECT_FALSE(Shown(LoadingScreen::Instance()));
    TapAt("PersistentCanvas/SettingsPopup/SafeArea/Panel/CloseButton");
    app.StepFrames(1);
    EXPECT_FALSE(Shown(settings));
    EXPECT_TRUE(loads.empty());
}

}  // namespace
