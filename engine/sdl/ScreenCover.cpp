#include "engine/sdl/ScreenCover.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Whether the two triangles whose six indices start at `indices` share an
// edge and, as one quad, cover the viewport.
bool QuadCovers(const Matrix4x4& mvp, const std::vector<Vector3>& vertices, const std::uint32_t* indices) {
    // The edge the two triangles share, and the corner each adds: the outline
    // runs shared[0], own[0], shared[1], own[1].
    std::array<std::uint32_t, 2> shared{}, own{};
    int found = 0;
    for (int i = 0; i < 3; ++i)
        if (std::count(indices + 3, indices + 6, indices[i]) == 1 && found < 2) shared[found++] = indices[i];
    if (found != 2) return false;
    for (int t = 0; t < 2; ++t) {
        const std::uint32_t* begin = indices + 3 * t;
        const auto* it = std::find_if(begin, begin + 3, [&](std::uint32_t i) { return i != shared[0] && i != shared[1]; });
        if (it == begin + 3) return false;
        own[t] = *it;
    }
    if (own[0] == own[1]) return false;
    std::array<Vector2, 4> outline;
    const std::array<std::uint32_t, 4> order{shared[0], own[0], shared[1], own[1]};
    for (int k = 0; k < 4; ++k) {
        if (order[k] >= vertices.size()) return false;
        const Vector3 p = mvp.MultiplyPoint(vertices[order[k]]);
        // Past the near or far plane it would be clipped away.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !(std::fabs(p.z) <= 1.0f)) return false;
        outline[k] = {p.x, p.y};
    }
    // A convex outline, wound one way, with every corner of the viewport
    // (-1..1 both ways) on its inner side of each edge.
    float sign = 0;
    for (int k = 0; k < 4; ++k) {
        const float turn = Cross(outline[k], outline[(k + 1) % 4], outline[(k + 2) % 4]);
        if (turn == 0 || (sign != 0 && (turn > 0) != (sign > 0))) return false;
        sign = turn;
    }
    const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k)
        for (const Vector2& c : corners)
            if (Cross(outline[k], outline[(k + 1) % 4], c) * sign < 0) return false;
    return true;
}

}  // namespace

bool MeshCoversViewport(const Matrix4x4& mvp, const std::vector<Vector3>& vertices,
                        const std::vector<std::uint32_t>& indices) {
    for (std::size_t first = 0; first + 6 <= indices.size(); first += 3)
        if (QuadCovers(mvp, vertices, indices.data() + first)) return true;
    return false;
}
