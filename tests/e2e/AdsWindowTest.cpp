// The stand-in ad networks in the real window: the game scene's banner is a
// labelled strip along the bottom edge, the full width, 50/320 of the
// shorter side high, and the tool strip sits above it, uncovered.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/texture.h"
#include "tests/e2e/GameShot.h"
#include "tests/e2e/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

// The strip's fill: a pale yellow no other part of the game scene uses.
bool IsBanner(Color c) { return c.r > 0.9f && c.g > 0.85f && c.b > 0.4f && c.b < 0.7f; }

class AdsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v Xvfb >/dev/null"), 0) << "Xvfb is needed: run scripts/bootstrap";
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    std::shared_ptr<Texture2D> Shot(const std::string& window) {
        // A tenth of a second to load, well inside the 40 frames.
        return GameShot(server, dir, window,
                        {SPINDLE_BINARY, "--scene", "SampleScene", "--window", window, "--frames", "40", "--ads",
                         "latency=0.1"});
    }

    Xvfb server;
    fs::path dir = fs::temp_directory_path() / ("spindle_ads_" + std::to_string(getpid()));
};

TEST_F(AdsWindow, TheGameScenesBannerRunsAlongTheBottomBelowTheToolStrip) {
    struct Case {
        const char* window;
        int width, height;
    };
    for (Case c : {Case{"540x960", 540, 960}, Case{"960x540", 960, 540}}) {
        SCOPED_TRACE(c.window);
        auto shot = Shot(c.window);
        ASSERT_TRUE(shot);
        const int bannerTop = c.height - 84;  // 50/320 of the 540-pixel shorter side
        // Inside the strip, away from its label: both ends and the middle's upper part.
        for (int x : {12, c.width / 2, c.width - 12}) {
            EXPECT_TRUE(IsBanner(At(*shot, x, bannerTop + 6))) << "banner at " << x << "," << bannerTop + 6;
            EXPECT_TRUE(IsBanner(At(*shot, x, c.height - 6))) << "banner at " << x << "," << c.height - 6;
        }
        // Just above it the game goes on: nothing of the banner there.
        for (int x : {12, c.width / 2, c.width - 12})
            EXPECT_FALSE(IsBanner(At(*shot, x, bannerTop - 6))) << "no banner at " << x << "," << bannerTop - 6;
        // Its label: dark text in the middle of the strip.
        bool text = false;
        for (int x = c.width / 2 - 100; x < c.width / 2 + 100 && !text; ++x) {
            Color p = At(*shot, x, bannerTop + 42);
            text = p.r < 0.4f && p.g < 0.4f;
        }
        EXPECT_TRUE(text) << "the strip's \"Test banner\" label";
    }
}

}  // namespace
