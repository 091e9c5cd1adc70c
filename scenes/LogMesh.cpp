#include "scenes/LogMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

LogMeshShape GameLogMeshShape() { return LogMeshShape{256, 48}; }

namespace {

// The cell ring r belongs to: the left end and the first middle ring are
// cell 0, the right end is the last cell.
int RingCell(int ring) { return ring == 0 ? 0 : ring - 1; }

// x of ring r: the two ends, and between them the middle of cell r - 1.
float RingX(int ring, int cells) {
    if (ring == 0) return -1.5f;
    if (ring == cells) return 1.5f;
    const double key = RingCell(ring) + 0.5;  // middle of the cell in key units
    return static_cast<float>(key / (cells - 1) * 3.0 - 1.5);
}

// uv.x of ring r: the centre of its cell's texel in a row of `cells` texels,
// so the surface rows (profile, polish, paint) sample exactly the cell under
// the vertex and blend only between neighbouring cells.
float RingU(int ring, int cells) {
    return static_cast<float>((RingCell(ring) + 0.5) / cells);
}

}  // namespace

std::shared_ptr<Mesh> BuildLogMesh(const LogMeshShape& shape) {
    const int cells = std::max(2, shape.cells);
    const int segments = std::max(3, shape.segments);
    const int rings = cells + 1;
    const int perRing = segments + 1;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    vertices.reserve(static_cast<std::size_t>(rings) * perRing);
    normals.reserve(vertices.capacity());
    uv.reserve(vertices.capacity());
    constexpr double kTau = 6.283185307179586;
    for (int r = 0; r < rings; ++r) {
        const float x = RingX(r, cells);
        for (int s = 0; s <= segments; ++s) {
            const double angle = kTau * s / segments;
            // Exact zeros and ones at the quarter turns keep the silhouette at the full radius.
            float cy = static_cast<float>(std::cos(angle));
            float sz = static_cast<float>(std::sin(angle));
            if (s * 4 % segments == 0) {
                const int quarter = s * 4 / segments;
                const float cosQ[] = {1, 0, -1, 0, 1};
                const float sinQ[] = {0, 1, 0, -1, 0};
                cy = cosQ[quarter];
                sz = sinQ[quarter];
            }
            normals.push_back({0.0f, cy, sz});
            vertices.push_back({x, cy, sz});
            uv.push_back({RingU(r, cells), static_cast<float>(s) / static_cast<float>(segments)});
        }
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(rings - 1) * segments * 6);
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Front faces wind clockwise as the camera (x right, y up, looking +z) sees them.
            const auto a = static_cast<std::uint32_t>(r * perRing + s);
            const std::uint32_t b = a + 1;
            const auto c = static_cast<std::uint32_t>(a + perRing);
            const std::uint32_t d = c + 1;
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Log";
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUV(uv);
    mesh->SetTriangles(indices);
    return mesh;
}
