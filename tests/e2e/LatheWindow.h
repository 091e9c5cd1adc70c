#pragma once
// The game scene in a real window for the end-to-end tests: where its
// controls stand at 540 x 960, and the game run in a window of its own Xvfb
// that xdotool drives.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/XSession.h"

namespace e2e {

namespace fs = std::filesystem;


// The game scene's framing at 540 x 960: the camera shows 13 world units of
// height, so 73.85 px per unit, world (0, 0) at the screen's middle. The log's
// axis is at world y = 1.5, the log spans world x -2.25..2.25 and has radius 1.5.
constexpr float kPixelsPerUnit = 960.0f / 13.0f;
constexpr float kAxisY = 1.5f, kHalfLength = 2.25f, kRadius = 1.5f;
inline int ScreenX(float worldX) { return static_cast<int>(270.0f + worldX * kPixelsPerUnit); }
inline int ScreenY(float worldY) { return static_cast<int>(480.0f - worldY * kPixelsPerUnit); }
inline float CellX(int cell, int cells) { return -kHalfLength + (static_cast<float>(cell) + 0.5f) / cells * 2 * kHalfLength; }

// The stage's tool area: a 1060 x 220 panel 130 canvas units above the
// bottom of a 1080 x 1920 canvas, drawn at half size, raised clear of the
// banner under it (50/320 of the 540-pixel width, 84.4 pixels, less the
// area's own 130-unit margin plus a 12-unit gap: 25 pixels). Its tool row of
// 160-unit buttons, 30 units in from either end, stands in 572 units from
// 244 in, centred when it fits and from its left end when it scrolls; Next
// stands at its right end. The carve area's first button is the pointed chisel.
constexpr int kBannerLift = 25;
constexpr int kToolRowY = 840 - kBannerLift;
constexpr int kChiselButtonX = 175, kChiselButtonY = kToolRowY;
constexpr int kNextX = 472;
// The paint area has the brush first of the two brushes centred in its row
// (the polish area the polisher, the same way), and the paint dots in a row
// above the area that scrolls from its left end, the red one second
// (96-unit dots, 24 apart).
constexpr int kBrushButtonX = 222;
constexpr int kRedX = 129, kColoursY = 747 - kBannerLift;

// The game in a window of its own Xvfb, with a data folder, a dump and a
// screenshot of the last frame in a temporary folder.
class LatheWindow {
public:
    LatheWindow() : dir_(fs::temp_directory_path() / ("spindle_lathe_" + std::to_string(getpid()))) {}
    ~LatheWindow() {
        if (game_ > 0) Stop(game_);
        fs::remove_all(dir_);
    }

    // Starts the lathe scene, with `extra` options, and waits for its first
    // frames; false with a message on failure.
    ::testing::AssertionResult Open(const std::vector<std::string>& extra = {}) {
        if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
            return ::testing::AssertionFailure() << "Xvfb and xdotool are needed: run scripts/bootstrap";
        if (server_.display().empty()) return ::testing::AssertionFailure() << "Xvfb did not start";
        fs::create_directories(dir_ / "data");
        FILE* err = std::fopen(errPath().c_str(), "w");
        std::vector<std::string> args{SPINDLE_BINARY, "--scene", "SampleScene", "--frames", "100000", "--screenshot",
                                      shotPath().string(), "--dump", dumpPath().string(), "--data-dir",
                                      (dir_ / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        game_ = Spawn(args, {{"DISPLAY", server_.display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}},
                      -1, fileno(err));
        std::fclose(err);
        window_ = FindWindow(server_.display(), "Spindle");
        if (window_.empty())
            return ::testing::AssertionFailure() << "xdotool finds no Spindle window; stderr:\n" << Slurp(errPath());
        // The scene's first frames (shaders compile, the strip builds its buttons).
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return ::testing::AssertionSuccess();
    }

    void Xdo(const std::string& args) { Capture(server_.display(), "xdotool " + args); }
    void Move(int x, int y) {
        Xdo("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    void Press() { Xdo("mousedown --window " + window_ + " 1"); }
    void Release() { Xdo("mouseup --window " + window_ + " 1"); }
    // A click at (x, y), then a pause so the next press reaches a later frame.
    void Click(int x, int y) {
        Move(x, y);
        Xdo("click --window " + window_ + " 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }

    // SIGTERM closes the window as a quit: the last frame is shot and the dump written.
    void Close() {
        Stop(game_);
        game_ = -1;
    }
    const std::string& window() const { return window_; }
    fs::path shotPath() const { return dir_ / "shot.png"; }
    fs::path dumpPath() const { return dir_ / "dump.json"; }
    fs::path errPath() const { return dir_ / "err.txt"; }

private:
    Xvfb server_;
    fs::path dir_;
    pid_t game_ = -1;
    std::string window_;
};

}  // namespace e2e
