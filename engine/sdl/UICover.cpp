/*
 * Finds the pixel rows of a mesh that opaque UI leaves in sight. ScreenBounds projects a box to a
 * window rectangle, and RowsInSight trims such a rectangle from its top and bottom against the
 * covers. The result is one unbroken band, so a cover lying strictly between its ends takes
 * nothing off.
 */
#include "engine/sdl/UICover.h"

#include <algorithm>
#include <cmath>
#include <limits>

RowBand RowsInSight(const Rect& bounds, const std::vector<Rect>& covers) {
    RowBand band{static_cast<int>(std::floor(bounds.y)), static_cast<int>(std::ceil(bounds.yMax()))};
    // Takes rows off either end until no cover takes more: covers may stack.
    for (bool changed = true; changed && !band.empty();) {
        changed = false;
        for (const Rect& c : covers) {
            if (c.x > bounds.x || c.xMax() < bounds.xMax()) continue;  // not the mesh's whole width
            // Whole rows the cover holds, less one at each edge.
            const int from = static_cast<int>(std::ceil(c.y)) + 1;
            const int to = static_cast<int>(std::floor(c.yMax())) - 1;
            if (from >= to) continue;
            // A later cover can make an earlier one count. With rows 0 to 100 and covers at 40 to
            // 80 and then -5 to 50, the first pass moves the start to 49; the second finds the
            // first cover's rows 41 to 79 reaching it and moves it to 79.
            if (from <= band.first && to > band.first) {
                band.first = to;
                changed = true;
            }
            if (to >= band.end && from < band.end) {
                band.end = from;
                changed = true;
            }
        }
    }
    return band;
}

bool ScreenBounds(const Matrix4x4& mvp, Vector3 lowest, Vector3 highest, int width, int height, Rect& bounds) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the corner number pick the low or high side of each axis, giving
        // all eight corners.
        const Vector3 v{corner & 1 ? highest.x : lowest.x, corner & 2 ? highest.y : lowest.y,
                        corner & 4 ? highest.z : lowest.z};
        const Vector3 p = mvp.MultiplyPoint(v);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Maps -1 to 1 onto the viewport: an x of 0 in 800 pixels lands at 400.
    bounds = {(x0 + 1.0f) * 0.5f * w, (y0 + 1.0f) * 0.5f * h, (x1 - x0) * 0.5f * w, (y1 - y0) * 0.5f * h};
    return true;
}
