#pragma once
// The chisel dragged through the log in a real window (xdotool on an Xvfb of
// its own), with the game's extra options: the cut must lie under the drag,
// go below the target where it went deep, and show on screen. `output`, when
// given, receives the game's log (its standard error).

#include <string>
#include <vector>

void ExpectChiselDragCutsUnderItsSpan(const std::vector<std::string>& extra, std::string* output = nullptr);

// Where the pointed chisel's button is, in window pixels from the top-left
// of the 540 x 960 game scene (as the lathe test has it).
struct ScreenPoint {
    int x, y;
};
ScreenPoint ChiselButton();
