/*
 * Sorts a canvas's quads into runs that share a texture and alpha flag, without changing what is
 * seen. Add looks for a run the quad may join and opens a new one when there is none. Draw hands
 * the runs to the batch in the order they were opened, then resets the count so that their storage
 * serves the next round.
 */
#include "engine/sdl/UIRuns.h"

#include <algorithm>

#include "engine/sdl/QuadBatch.h"

namespace {

Rect BoundsOf(const Vector3 c[4]) {
    // Takes the extremes of all four corners, so a rotated or mirrored quad gets correct bounds
    // too.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that only touch cover no pixel centre in common.
bool Intersect(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

}  // namespace

bool UIRuns::Overlaps(const Run& run, const Rect& bounds) {
    // The run's bounds are a cheap first test. They can span gaps between quads, so a hit there
    // still has to be confirmed quad by quad.
    if (!Intersect(run.bounds, bounds)) return false;
    return std::any_of(run.quads.begin(), run.quads.end(), [&](const Quad& q) { return Intersect(q.bounds, bounds); });
}

void UIRuns::Add(GLuint texture, bool alphaOnly, const Vector3 corners[4], Rect uv, Color color, bool opaque) {
    // Blended at no opacity it leaves every pixel as it was (a clear picture
    // that only takes presses, a faded-out control): nothing to draw.
    if (color.a <= 0.0f) return;
    Quad quad{{corners[0], corners[1], corners[2], corners[3]}, uv, color, BoundsOf(corners)};
    // Goes from the newest run back, and passes a run only when the quad overlaps nothing in it.
    // With runs of textures 5 and 7, a new quad of texture 5 joins the first run if it is clear of
    // every quad in the second; otherwise it opens a third. The match is tested before the overlap
    // because quads inside one run keep their order.
    for (std::size_t i = used_; i-- > 0;) {
        Run& run = runs_[i];
        if (run.texture == texture && run.alphaOnly == alphaOnly) {
            run.bounds = Union(run.bounds, quad.bounds);
            // One quad that is not opaque makes the whole run blend.
            run.opaque = run.opaque && opaque;
            run.quads.push_back(quad);
            return;
        }
        // It must be drawn after this run, which covers some of it.
        if (Overlaps(run, quad.bounds)) break;
    }
    // The vector grows before the reference below is taken, since growing can move the runs.
    if (used_ == runs_.size()) runs_.emplace_back();
    Run& run = runs_[used_++];
    run.texture = texture;
    run.alphaOnly = alphaOnly;
    run.opaque = opaque;
    run.bounds = quad.bounds;
    // A reused run still holds its old quads; clearing them keeps their capacity.
    run.quads.clear();
    run.quads.push_back(quad);
}

std::vector<std::pair<GLuint, int>> UIRuns::Layout() const {
    std::vector<std::pair<GLuint, int>> layout;
    for (std::size_t i = 0; i < used_; ++i) layout.emplace_back(runs_[i].texture, static_cast<int>(runs_[i].quads.size()));
    return layout;
}

std::vector<bool> UIRuns::Blending() const {
    std::vector<bool> blending;
    for (std::size_t i = 0; i < used_; ++i) blending.push_back(!runs_[i].opaque);
    return blending;
}

void UIRuns::Draw(QuadBatch& batch, const QuadShaders& shaders, const Matrix4x4& mvp) {
    for (std::size_t i = 0; i < used_; ++i) {
        const Run& run = runs_[i];
        GlShader* shader = shaders.For(run.texture, run.alphaOnly);
        if (!shader) continue;
        batch.Use(shader, mvp, run.texture, run.alphaOnly, !run.opaque);
        for (const Quad& q : run.quads) batch.Add(q.corners, q.uv, q.color);
    }
    Clear();
}
