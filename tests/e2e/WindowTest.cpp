// End to end in a real window: starts its own Xvfb, opens the test scene,
// clicks the button with xdotool and probes the screenshot's pixels.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/texture.h"
#include "tests/e2e/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

// A point in window coordinates with a top-left origin, as both xdotool and At expect. The -1
// defaults also mark a probe that was never printed, since looking up a missing name in the map
// creates one.
struct Probe {
    int x = -1, y = -1;
};

struct Report {
    std::map<std::string, Probe> probes;
    int bestFit = -1;
    int labelX = 0, labelY = 0, labelW = 0, labelH = 0;
    bool ready = false, clicked = false;
};

// Takes the whole output so far and starts from a fresh Report, so it can be called again as the
// file grows. Lines that match no pattern are ignored, and a repeated line overrides the earlier
// one.
Report Parse(const std::string& out) {
    Report r;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        char name[64];
        int a, b, c, d;
        // "e2e: probe button 270 480" stores {270, 480} under "button". The width 63 leaves room
        // in name for the terminating null, and a result below 3 means a field was missing.
        if (std::sscanf(line.c_str(), "e2e: probe %63s %d %d", name, &a, &b) == 3) r.probes[name] = {a, b};
        if (std::sscanf(line.c_str(), "e2e: bestfit %d", &a) == 1) r.bestFit = a;
        if (std::sscanf(line.c_str(), "e2e: labelrect %d %d %d %d", &a, &b, &c, &d) == 4) {
            r.labelX = a;
            r.labelY = b;
            r.labelW = c;
            r.labelH = d;
        }
        // The whole line must match, so a half-written last line does not count as ready.
        if (line == "e2e: ready") r.ready = true;
        if (line == "e2e: clicked") r.clicked = true;
    }
    return r;
}

TEST(Window, ButtonClickRunsTheHandlerAndTheScreenshotShowsTheScene) {
    ASSERT_EQ(std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null"), 0)
        << "Xvfb and xdotool are needed: run scripts/bootstrap";
    // The destructor stops the server on every return from here on, including the early ones a
    // failed ASSERT makes.
    Xvfb server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";

    fs::path dir = fs::temp_directory_path() / ("spindle_e2e_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path shotPath = dir / "shot.png", outPath = dir / "out.txt", errPath = dir / "err.txt";
    FILE* out = std::fopen(outPath.c_str(), "w");
    FILE* err = std::fopen(errPath.c_str(), "w");
    pid_t game = Spawn({SPINDLE_E2E_BINARY, "--frames", "3600", "--screenshot", shotPath.string()},
                       {{"DISPLAY", server.display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}},
                       fileno(out), fileno(err));
    // The child got its own copies of both descriptors at the fork, so closing these does not cut
    // off its output.
    std::fclose(out);
    std::fclose(err);

    Report report;
    auto end = Clock::now() + std::chrono::seconds(30);
    // Output goes to files so that it can be read again every 50 ms while the program runs. The
    // wait ends on the ready line, after 30 seconds, or as soon as the child exits.
    while (Clock::now() < end && !(report = Parse(Slurp(outPath))).ready) {
        int status = 0;
        if (waitpid(game, &status, WNOHANG) == game) {
            game = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(report.ready) << "the window never became ready; stderr:\n" << Slurp(errPath);

    std::string window = FindWindow(server.display(), "Spindle");
    ASSERT_FALSE(window.empty()) << "xdotool finds no Spindle window";
    Probe button = report.probes["button"];
    std::string click = "xdotool mousemove --window " + window + " " + std::to_string(button.x) + " " +
                        std::to_string(button.y) + " click 1";
    Capture(server.display(), click);

    // The exit comes first because the final output and the screenshot are read only after it. On
    // a timeout the child must be stopped before the ASSERT, which leaves the test.
    int code = WaitFor(game, 60);
    if (code < 0) Stop(game);
    ASSERT_EQ(code, 0) << "stderr:\n" << Slurp(errPath);
    // The earlier report was taken before the click, so it cannot hold the clicked line.
    report = Parse(Slurp(outPath));
    EXPECT_TRUE(report.clicked) << "the button's handler did not run";

    // The label had to shrink: its largest size does not fit the box.
    EXPECT_GE(report.bestFit, 10);
    EXPECT_LT(report.bestFit, 150);

    auto loaded = Texture2D::LoadPNG(shotPath.string());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const Texture2D& shot = *loaded.value();
    ASSERT_EQ(shot.width(), 540);
    ASSERT_EQ(shot.height(), 960);

    // The lit mesh: its orange where it is, brighter than the background.
    Probe mesh = report.probes["mesh"];
    Color m = At(shot, mesh.x, mesh.y);
    EXPECT_GT(m.r, 0.45f);
    EXPECT_GT(m.r, m.g + 0.1f);
    EXPECT_GT(m.g, m.b);

    // Text: bright glyph pixels inside the label's rectangle, and background between them.
    int bright = 0, dark = 0;
    for (int y = report.labelY; y < report.labelY + report.labelH; ++y)
        for (int x = report.labelX; x < report.labelX + report.labelW; ++x) {
            Color c = At(shot, x, y);
            if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++bright;
            if (c.r < 0.2f && c.g < 0.2f) ++dark;
        }
    // For a label of 200 by 50 the area is 10000, so more than 200 bright and 2500 dark pixels are
    // needed; shades in between count as neither. An empty rectangle fails too, as 0 is not
    // greater than 0.
    int area = report.labelW * report.labelH;
    EXPECT_GT(bright, area / 50) << "no text drawn in the label";
    EXPECT_GT(dark, area / 4);

    // The button turned from red to green when its handler ran.
    Probe corner = report.probes["buttoncorner"];
    Color b = At(shot, corner.x, corner.y);
    EXPECT_GT(b.g, 0.6f);
    EXPECT_LT(b.r, 0.3f);

    fs::remove_all(dir);
}

}  // namespace
