#pragma once
// Walks the game through every screen as a finger would, for the memory
// benchmarks: presses and releases at the middle of a control found by its
// object path, once nothing covers it. The same walk runs headless and in
// the window; `step` runs frames in either.

#include <functional>
#include <string>

#include "platform/math.h"

class World;

class ScreenTour {
public:
    ScreenTour(World& world, std::function<void(int frames)> step) : world_(world), step_(std::move(step)) {}

    // From the splash: the main menu, the shop, the settings popup, the
    // message popup, the level select, level 1 with every stage's tools, the
    // buy popup and the complete panel, and back to the main menu.
    bool VisitEveryScreen();
    // Main menu -> level select -> level 1 -> level select -> main menu.
    bool ReturnToMenu();
    // What went wrong, when a visit returned false.
    const std::string& problem() const { return problem_; }

private:
    bool Tap(const std::string& path);
    bool Arrive(const std::string& scene);
    void Drag(Vector2 from, Vector2 to, int frames);
    bool Fail(const std::string& what);

    World& world_;
    std::function<void(int)> step_;
    std::string problem_;
};
