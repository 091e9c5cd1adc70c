#pragma once
// Whether a mesh of one quad (two triangles sharing an edge), drawn with
// `mvp`, covers the whole viewport: then nothing of what the colour buffer
// held before it can show, and the frame need not clear it first.

#include <cstdint>
#include <vector>

#include "platform/math.h"

bool QuadCoversViewport(const Matrix4x4& mvp, const std::vector<Vector3>& vertices,
                        const std::vector<std::uint32_t>& indices);
