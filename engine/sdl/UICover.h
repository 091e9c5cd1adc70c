#pragma once
// What opaque UI hides of the world. The UI is drawn over the world; where a
// fully opaque UI rectangle (a panel's solid middle) lies over a world mesh,
// the rasteriser's work on the mesh there is thrown away. The level-complete
// card hides the lower half of the log, the frame's costliest mesh. A mesh is
// kept to the band of rows no such rectangle hides: a rectangle that spans
// the mesh's width and covers its bottom (or top) rows takes them off.
// Rectangles are in window pixels, y up, as glScissor takes them.

#include <vector>

#include "platform/math.h"

// The rows [first, end) of `bounds` (a mesh's extent on screen) that the
// opaque `covers` leave in sight; first >= end when none are. A pixel row is
// taken off only when a cover holds it whole, with a row to spare at the
// cover's edge.
struct RowBand {
    int first = 0;
    int end = 0;
    bool empty() const { return end <= first; }
};
RowBand RowsInSight(const Rect& bounds, const std::vector<Rect>& covers);

// The extent on screen of the box [lowest, highest] drawn with `mvp` in a
// viewport of width x height pixels; false when a corner projects nowhere.
bool ScreenBounds(const Matrix4x4& mvp, Vector3 lowest, Vector3 highest, int width, int height, Rect& bounds);
