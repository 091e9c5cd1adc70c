/*
 * Turns clip rectangles into whole-pixel boxes and tests quads against them: CanReach needs a real
 * overlap, while WithinBox accepts shared edges.
 */
#include "engine/sdl/UIVisibility.h"

#include <cmath>

Rect ScissorBox(const Rect& clip) {
    return {std::floor(clip.x), std::floor(clip.y), std::ceil(clip.width), std::ceil(clip.height)};
}

bool CanReach(const Rect& bounds, const Rect& box) {
    return bounds.x < box.xMax() && box.x < bounds.xMax() && bounds.y < box.yMax() && box.y < bounds.yMax();
}

bool WithinBox(const Rect& bounds, const Rect& box) {
    return bounds.x >= box.x && bounds.xMax() <= box.xMax() && bounds.y >= box.y && bounds.yMax() <= box.yMax();
}
