#pragma once

#include "platform/ui.h"

// The three screens every walk of the UI is run on: a phone upright, on its
// side, and a tall phone with a notch of 70 pixels at the top and a home bar
// of 50 at the bottom (safe area from the bottom-left).
struct ScreenShape {
    const char* name;
    int width, height;
    Rect safe;
};

inline constexpr ScreenShape kScreenShapes[] = {
    {"Portrait", 540, 960, {0, 0, 540, 960}},
    {"Landscape", 960, 540, {0, 0, 960, 540}},
    {"Notch", 540, 1170, {0, 50, 540, 1050}},
};
