#pragma once
// Runs the world in a real window until it quits or `frames` frames have
// run. Returns the process exit code: 0, or 2 when there is no display.

#include <optional>
#include <string>

#include "engine/core/InputScript.h"
#include "platform/math.h"

class World;

struct WindowOptions {
    int width = 540;
    int height = 960;
    long long frames = -1;  // -1: until the window closes or the game quits
    std::string screenshotPath;  // PNG of the last frame
    std::optional<Rect> safeArea;
    InputScript script;
    // Paces frames to the target frame rate (60 when the game sets none).
    bool paced = true;
};

int RunWindow(World& world, WindowOptions options);
