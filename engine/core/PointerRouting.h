#pragma once
// Routes this frame's pointer events to UI controls: a press and a release
// over the same tap handler is a tap; a press that travels past the drag
// threshold over a drag handler becomes a drag (and is no longer a tap).

class World;

namespace PointerRouting {
void Process(World& world);
// Forgets any press in progress (on scene loads and in tests).
void Reset();
}  // namespace PointerRouting
