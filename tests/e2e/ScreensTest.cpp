// The shared screens end to end: the real game in a window of its own Xvfb,
// driven by an input script. A tap on restart must put the loading overlay
// over the game, its bar filled from the left; a tap on the gear must put
// the settings card over a dimmed game.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/texture.h"
#include "tests/e2e/GameShot.h"
#include "tests/e2e/WindowFixture.h"
#include "tests/e2e/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

float Brightness(Color c) { return (c.r + c.g + c.b) / 3.0f; }

class ScreensWindow : public WindowFixture {
protected:
    ScreensWindow() : WindowFixture("screens") {}
    // Runs the game scene for 9 frames with `script` and returns its last frame.
    std::shared_ptr<Texture2D> Shot(const std::string& name, const std::string& script) {
        const fs::path scriptPath = dir / (name + ".json");
        std::ofstream(scriptPath) << script;
        return GameShot(server, dir, name,
                        {SPINDLE_BINARY, "--scene", "SampleScene", "--window", "540x960", "--frames", "9", "--script",
                         scriptPath.string()});
    }
};

TEST_F(ScreensWindow, RestartPutsTheLoadingOverlayOverTheGameWithItsBarFillingFromTheLeft) {
    auto plain = Shot("plain", "[]");
    // Tapped on frame 5, shot on frame 9: a few frames into the overlay's
    // one-second minimum, however slowly the frames come.
    auto loading = Shot("loading", R"([{"frame":5,"tap":"Canvas/SafeArea/RestartButton"}])");
    ASSERT_TRUE(plain && loading);
    // The wood backdrop beside the lathe, and the match label.
    for (auto [x, y] : {std::pair{30, 650}, std::pair{100, 45}}) {
        EXPECT_LT(Brightness(At(*loading, x, y)), 0.35f * Brightness(At(*plain, x, y)) + 0.02f)
            << "the game is dimmed at " << x << "," << y;
    }
    // The bar: 360 x 22 pixels centred on the screen. Its left end is filled
    // (amber), its right end is still the dark track.
    Color left = At(*loading, 94, 480), right = At(*loading, 444, 480);
    EXPECT_GT(left.r, 0.8f) << "fill at the bar's left end";
    EXPECT_GT(left.r - left.b, 0.4f) << "amber, not grey";
    EXPECT_LT(Brightness(right), 0.3f) << "track at the bar's right end";
}

TEST_F(ScreensWindow, TheGearPutsTheSettingsCardOverTheDimmedGame) {
    auto plain = Shot("plain", "[]");
    auto settings = Shot("settings", R"([{"frame":5,"tap":"Canvas/SafeArea/SettingsButton"}])");
    ASSERT_TRUE(plain && settings);
    // The card's title band (the card is 430 x 430 pixels, centred).
    EXPECT_GT(Brightness(At(*settings, 100, 290)), 0.85f) << "the cream card";
    // Under the backdrop, below the card.
    EXPECT_LT(Brightness(At(*settings, 30, 740)), 0.6f * Brightness(At(*plain, 30, 740)) + 0.02f);
}

}  // namespace
