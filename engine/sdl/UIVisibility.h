#pragma once
// What part of the screen a UI quad can reach: the scissor box a mask's clip
// rectangle becomes, and whether a quad could draw any pixel inside it. A
// quad that cannot is left out; the screen shows the same.

#include "platform/math.h"

// The whole pixels glScissor is given for a clip rectangle: its corner
// rounded down, its size rounded up.
Rect ScissorBox(const Rect& clip);
// Whether a quad with these bounds covers the centre of some pixel of `box`
// (rectangles that only touch share none).
bool CanReach(const Rect& bounds, const Rect& box);
// Whether a quad with these bounds lies wholly inside `box`, so that a
// scissor to the box would take none of its pixels.
bool WithinBox(const Rect& bounds, const Rect& box);
