#pragma once
// What the current GL ES context can do beyond GL ES 2.0, asked of it once
// per context (engine/sdl/GlContext.h) and remembered.

#include "engine/sdl/MeshIndices.h"

namespace GlCapabilities {
// 32-bit indices: core in GL ES 3, GL_OES_element_index_uint in 2.0.
IntIndices IntIndicesOfContext();
// Makes the context answer as one without 32-bit indices would (a GL ES 2.0
// phone without the extension), until called with Available; for tests,
// as a driver cannot be made to drop the extension.
void PretendIntIndices(IntIndices answer);
}  // namespace GlCapabilities
