#pragma once
// Runs the world in a real window until it quits or `frames` frames have
// run. Returns the process exit code: 0, or 2 when there is no display.
// While the app is paused (in the background, the window out of sight) the
// loop sleeps until an event comes; a frame is still counted each frame
// time while a script or a frame limit has to see them pass.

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
    // Each frame advances game time by exactly this instead of the clock's
    // time, so a scripted run repeats (0: the clock's).
    float fixedDt = 0;
    int glesMajor = 0;       // 2: a GL ES 2.0 context only; 0: 3.0, else 2.0
    bool touchOnly = false;  // the mouse turned into touches, mouse events ignored
};

int RunWindow(World& world, WindowOptions options);
