#pragma once
// Whether a mesh drawn with `mvp` covers the whole viewport with one of its
// quads (two triangles in a row of its index list that share an edge): then
// nothing of what the colour buffer held before it can show, and the frame
// need not clear it first.

#include <cstdint>
#include <vector>

#include "platform/math.h"

bool MeshCoversViewport(const Matrix4x4& mvp, const std::vector<Vector3>& vertices,
                        const std::vector<std::uint32_t>& indices);
