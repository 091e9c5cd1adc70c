#pragma once
// Walks the game through its scenes in a benchmark's window as a finger
// would: presses and releases over a control found by its object path, a
// level ended with a fixed match, and the longest frame of each stretch.

#include <functional>
#include <string>

#include "bench/window/FrameLoop.h"
#include "platform/math.h"

class GameObject;
class World;

// The longest frame of a stretch: our share (the world step and the draw
// phase without its GL calls) and its wall time (swap included).
struct LongestFrame {
    long long frames = 0;
    double oursMs = 0;
    double wallMs = 0;
    void Add(const FrameFigures& frame);
};

class FlowDriver {
public:
    FlowDriver(World& world, FrameLoop& loop);
    ~FlowDriver();
    FlowDriver(const FlowDriver&) = delete;
    FlowDriver& operator=(const FlowDriver&) = delete;
    // Scene loads so far (a reload of the same scene counts too).
    int loads() const { return loads_; }

    // The middle of the control at `path` in screen pixels (origin bottom
    // left); false when no such object is active.
    static bool CentreOf(const std::string& path, Vector2& centre);
    static bool CentreOf(GameObject* control, Vector2& centre);
    // A press on the control in one frame, the release in the next; the
    // frames are added to `into`. False when the control is not there.
    bool Tap(const std::string& path, LongestFrame& into);
    bool Tap(GameObject* control, LongestFrame& into);
    // Runs frames until `done` holds (true) or `limit` frames have passed.
    bool RunUntil(const std::function<bool()>& done, int limit, LongestFrame& into);
    // Runs until a load after the first `loadsBefore` has made `scene` the
    // active scene, and `settle` frames after; false on timeout.
    bool ArriveAt(const std::string& scene, int loadsBefore, int settle, LongestFrame& into);
    // In the game scene: every stage walked with Next to the complete
    // panel, scored as a three-star match; true once Next Level can be tapped.
    bool EndLevel(LongestFrame& into);

private:
    World& world_;
    FrameLoop& loop_;
    int loads_ = 0;
    int token_ = 0;
};
