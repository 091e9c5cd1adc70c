// Every screen in a real 540 x 1170 window with a notch-sized safe area:
// nothing of a control is drawn in the notch strip at the top or the home
// bar strip at the bottom, and the controls follow the safe area's edge.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/texture.h"
#include "tests/e2e/GameShot.h"
#include "tests/e2e/WindowFixture.h"
#include "tests/e2e/XSession.h"

namespace {

using namespace e2e;

constexpr int kWidth = 540, kHeight = 1170;
// Pixels from the top and from the bottom that are not safe: a notch of 70
// and a home bar of 50 (the flag counts from the bottom-left).
constexpr int kTop = 70, kBottom = 50;

struct Screen {
    const char* name;
    const char* scene;
    int frames;
    const char* script;  // events, comma-separated
};

const Screen kScreens[] = {
    {"menu", "MainMenu", 20, ""},
    {"shop", "MainMenu", 20, R"({"frame":5,"tap":"Canvas/SafeArea/MainScreen/ShopButton"})"},
    {"settings", "MainMenu", 20, R"({"frame":5,"tap":"Canvas/SafeArea/MainScreen/SettingsButton"})"},
    {"levels", "LevelSelect", 20, ""},
    {"shelf", "Shelf", 20, ""},
    {"game", "SampleScene", 20, R"({"frame":5,"tap":"Canvas/SafeArea/Carve/Tools/Row/ChiselPointed"})"},
    {"complete", "SampleScene", 161,
     R"({"frame":5,"tap":"Canvas/SafeArea/Carve/Next"},{"frame":25,"tap":"Canvas/SafeArea/Smooth/Next"},)"
     R"({"frame":45,"tap":"Canvas/SafeArea/Polish/Next"},{"frame":65,"tap":"Canvas/SafeArea/Paint/Next"})"},
};

int Differing(const Texture2D& a, const Texture2D& b, int fromRow, int toRow) {
    int differ = 0;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < kWidth; x += 2) {
            Color p = At(a, x, y), q = At(b, x, y);
            if (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.06f) ++differ;
        }
    return differ;
}

// How many pixels of the two strips differ between two shots.
int StripDifference(const Texture2D& a, const Texture2D& b) {
    return Differing(a, b, 0, kTop) + Differing(a, b, kHeight - kBottom, kHeight);
}

class NotchWindow : public WindowFixture {
protected:
    NotchWindow() : WindowFixture("notch") {}
    std::shared_ptr<Texture2D> Shot(const Screen& screen, const std::string& variant, const char* safeArea) {
        const std::string name = std::string(screen.name) + "_" + variant;
        std::vector<std::string> args{SPINDLE_BINARY, "--scene", screen.scene, "--window",
                                      std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frames",
                                      std::to_string(screen.frames), "--dt", "0.05", "--ads", "fill=0",
                                      "--script", Script(name, screen.script).string()};
        if (safeArea) args.insert(args.end(), {"--safe-area", safeArea});
        return GameShot(server, dir, name, args);
    }
};

// The safe area with the notch, and the same with a notch twice as deep:
// the strips show the same backgrounds in both, so no control is in them,
// while the band just under the notch differs, so the top controls stand
// there in the one and lower in the other.
TEST_F(NotchWindow, EveryScreenKeepsItsControlsOutOfTheNotchAndTheHomeBar) {
    for (const Screen& screen : kScreens) {
        auto notch = Shot(screen, "notch", "0,50,540,1100");
        auto deeper = Shot(screen, "deeper", "0,100,540,1030");
        ASSERT_TRUE(notch && deeper) << screen.name;
        EXPECT_LT(StripDifference(*notch, *deeper), 20) << screen.name << ": a control is drawn in the strips";
        EXPECT_GT(Differing(*notch, *deeper, kTop, 2 * kTop), 200) << screen.name << ": the top controls did not move";
        if (const char* keep = std::getenv("SPINDLE_KEEP_SHOTS")) {
            // For a look at them: SPINDLE_KEEP_SHOTS=/tmp/shots build/tests/e2e/test_e2e --gtest_filter=Notch*
            std::filesystem::create_directories(keep);
            const std::string shot = std::string(screen.name) + "_notch.png";
            std::filesystem::copy_file(dir / shot, std::filesystem::path(keep) / shot,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
}

}  // namespace
