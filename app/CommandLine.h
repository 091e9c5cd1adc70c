#pragma once
// The spindle command line.

#include <optional>
#include <string>
#include <vector>

#include "engine/adsim/AdSim.h"
#include "platform/device.h"
#include "platform/math.h"

struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<long long> frames;
    float dt = 1.0f / 60.0f;
    bool dtGiven = false;          // in the window, a fixed frame time instead of the clock's
    std::string scene;
    std::string dataDir;
    std::string scriptPath;
    std::string dumpPath;
    std::optional<int> level;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string screenshotPath;
    std::optional<Rect> safeArea;  // x0, y0, x1, y1 in pixels from the bottom-left
    std::optional<AdSim::Config> ads;  // the stand-in ad networks' settings
    bool debugLog = false;         // the on-screen log, for a player reporting a problem
    int glesMajor = 0;             // 2: ask for GL ES 2.0 only; 0: 3.0, else 2.0
    bool touch = false;            // the mouse reaches the game as touches only
    // The runtime platform the game reports: the platform-only objects of
    // the scenes follow it.
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::optional<int> exportPiece;  // the shelf piece of this level is written to outPath
    std::string outPath;
    float lengthMm = 100.0f;         // the exported log's length
    std::optional<int> replayPiece;  // the shelf piece of this level is turned again
};

struct ParsedCommandLine {
    std::optional<CommandLine> options;
    std::string error;  // one line, set when options is empty
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* HelpText();
