// The shared screens in the game as it runs: the splash and the game
// scene's own controls going through the loading overlay, and the settings
// popup opened from the game scene.

#include <gtest/gtest.h>

#include "data/Constants.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/LoadingScreen.h"
#include "framework/SettingsManager.h"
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
    TapAt("Canvas/RestartButton");
    TapAt("Canvas/RestartButton");
    app.StepFrames(1);
    EXPECT_TRUE(Shown(loading));
    int framesShown = 1;
    for (; Shown(loading) && framesShown < 300; ++framesShown) {
        TapAt("Canvas/RestartButton");  // on the overlay, every frame it is up
        app.StepFrames(1);
    }
    EXPECT_EQ(loads, std::vector<std::string>{Constants::Scene_Game}) << "one reload, however many taps";
    EXPECT_GE(framesShown, 60) << "up for the whole minimum second";
    EXPECT_LE(framesShown, 70) << "closed by the arriving scene, not left up";
    EXPECT_EQ(LoadingScreen::Instance(), loading) << "the same overlay, kept across the load";
}

TEST_F(GameScreensTest, TheSplashMovesOnUnderTheOverlayAndTheGameSceneClosesIt) {
    Start("Splash");
    LoadingScreen* loading = LoadingScreen::Instance();
    ASSERT_NE(loading, nullptr);
    int frames = 0;
    while (!Shown(loading) && frames < 200) app.StepFrames(1), ++frames;
    ASSERT_TRUE(Shown(loading)) << "the splash leaves through the overlay";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
    app.StepSeconds(0.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), Constants::Scene_Game);
    EXPECT_TRUE(Shown(loading)) << "the fill runs on over the arrived scene";
    EXPECT_GT(loading->progressImage->fillAmount, 0.3f);
    app.StepSeconds(0.6f);
    EXPECT_FALSE(Shown(loading));
}

TEST_F(GameScreensTest, TheGearOpensTheSettingsPopupAndItsCloseControlHidesIt) {
    Start(Constants::Scene_Game);
    app.StepFrames(2);
    SettingsManager* settings = SettingsManager::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(Shown(settings));
    TapAt("Canvas/SettingsButton");
    app.StepFrames(1);
    EXPECT_TRUE(Shown(settings));
    TapAt("Canvas/RestartButton");  // under the popup's backdrop
    app.StepFrames(1);
    EXPECT_FALSE(Shown(LoadingScreen::Instance()));
    TapAt("PersistentCanvas/SettingsPopup/Panel/CloseButton");
    app.StepFrames(1);
    EXPECT_FALSE(Shown(settings));
    EXPECT_TRUE(loads.empty());
}

}  // namespace
