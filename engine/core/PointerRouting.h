#pragma once
// Routes each frame's pointer events to UI controls: a press and a release
// over the same tap handler is a tap; a press that travels past the drag
// threshold over a drag handler becomes a drag (and is no longer a tap).
// Each World owns one; the press in progress lives here between frames.

#include "platform/math.h"
#include "platform/scene.h"

class World;

class PointerRouter {
public:
    void Process(World& world);
    // Forgets any press in progress.
    void Reset() { press_ = Press{}; }

private:
    struct Press {
        bool active = false;
        Vector2 start{};
        Vector2 last{};
        Ref<Component> tapHandler;
        Ref<Component> dragHandler;
        bool dragging = false;
    };
    Press press_;
};
