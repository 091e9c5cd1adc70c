// The stand-in ad networks in the real window: the game scene's banner is a
// labelled strip along the bottom edge, the full width, 50/320 of the
// shorter side high, and the tool strip sits above it, uncovered. A
// rewarded test ad over the test scene takes the clicks meant for the scene,
// closes with its close control, and pays only when it has run to its end.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "platform/texture.h"
#include "tests/e2e/GameShot.h"
#include "tests/e2e/WindowFixture.h"
#include "tests/e2e/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

// The strip's fill: a pale yellow no other part of the game scene uses.
bool IsBanner(Color c) { return c.r > 0.9f && c.g > 0.85f && c.b > 0.4f && c.b < 0.7f; }

class AdsWindow : public WindowFixture {
protected:
    AdsWindow() : WindowFixture("ads") {}
    std::shared_ptr<Texture2D> Shot(const std::string& window) {
        // A tenth of a second to load, well inside the 40 frames.
        return GameShot(server, dir, window,
                        {SPINDLE_BINARY, "--scene", "SampleScene", "--window", window, "--frames", "40", "--ads",
                         "latency=0.1"});
    }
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

// The test scene with a rewarded ad of `seconds` over it, clicked with xdotool.
class RewardedAdWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null"), 0)
            << "Xvfb and xdotool are needed: run scripts/bootstrap";
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (game > 0) Stop(game);
        fs::remove_all(dir);
    }
    void Start(double seconds) {
        FILE* out = std::fopen(outPath().c_str(), "w");
        FILE* err = std::fopen(errPath().c_str(), "w");
        game = Spawn({SPINDLE_E2E_BINARY, "--frames", "3600", "--rewarded-ad", std::to_string(seconds)},
                     {{"DISPLAY", server.display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}},
                     fileno(out), fileno(err));
        std::fclose(out);
        std::fclose(err);
    }
    std::string Output() { return Slurp(outPath()); }
    bool Said(const std::string& line) { return ("\n" + Output()).find("\n" + line + "\n") != std::string::npos; }
    bool WaitFor(const std::string& line, double seconds = 20) {
        auto end = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (Clock::now() < end) {
            if (Said(line)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // A probe line "e2e: probe NAME X Y".
    std::pair<int, int> Probe(const std::string& name) {
        std::istringstream lines(Output());
        std::string line;
        while (std::getline(lines, line)) {
            char found[64];
            int x, y;
            if (std::sscanf(line.c_str(), "e2e: probe %63s %d %d", found, &x, &y) == 3 && name == found) return {x, y};
        }
        return {-1, -1};
    }
    void Click(std::pair<int, int> at) {
        if (window.empty()) window = FindWindow(server.display(), "Spindle");
        Capture(server.display(), "xdotool mousemove --window " + window + " " + std::to_string(at.first) + " " +
                                      std::to_string(at.second) + " click 1");
    }
    // The scene quits a few frames after its button is clicked.
    void ClickTheButtonAndFinish() {
        Click(Probe("button"));
        EXPECT_TRUE(WaitFor("e2e: clicked")) << "the scene's button, with the ad gone; stderr:\n" << Slurp(errPath());
        EXPECT_EQ(e2e::WaitFor(game, 30), 0) << Slurp(errPath());
        game = -1;
    }
    fs::path outPath() const { return dir / "out.txt"; }
    fs::path errPath() const { return dir / "err.txt"; }

    Xvfb server;
    fs::path dir = fs::temp_directory_path() / ("spindle_rewarded_" + std::to_string(getpid()));
    pid_t game = -1;
    std::string window;
};

TEST_F(RewardedAdWindow, TheAdTakesTheScenesClicksAndClosedEarlyPaysNothing) {
    Start(30.0);
    ASSERT_TRUE(WaitFor("e2e: ready")) << Slurp(errPath());
    ASSERT_TRUE(WaitFor("e2e: ad shown")) << Slurp(errPath());
    Click(Probe("button"));  // under the ad
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(Said("e2e: clicked")) << "a click went through the ad to the scene";
    Click(Probe("adclose"));
    ASSERT_TRUE(WaitFor("e2e: ad closed")) << "the close control did not close the ad";
    ClickTheButtonAndFinish();
    EXPECT_FALSE(Said("e2e: ad reward")) << "closed 29 s early, yet rewarded";
}

TEST_F(RewardedAdWindow, AnAdWatchedToItsEndPaysOnceBeforeItCloses) {
    Start(1.0);
    ASSERT_TRUE(WaitFor("e2e: ad shown")) << Slurp(errPath());
    ASSERT_TRUE(WaitFor("e2e: ad reward", 10)) << "no reward after the countdown";
    EXPECT_FALSE(Said("e2e: ad closed")) << "the player closes it, not the network";
    Click(Probe("adclose"));
    ASSERT_TRUE(WaitFor("e2e: ad closed"));
    ClickTheButtonAndFinish();
    const std::string out = Output();
    EXPECT_LT(out.find("e2e: ad reward"), out.find("e2e: ad closed"));
    EXPECT_EQ(out.find("e2e: ad reward"), out.rfind("e2e: ad reward")) << "paid twice";
}

}  // namespace
