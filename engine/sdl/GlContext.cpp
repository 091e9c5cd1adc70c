#include "engine/sdl/GlContext.h"

namespace {
// Frame thread only, as every GL call.
unsigned g_generation = 1;
}  // namespace

namespace GlContext {
unsigned Generation() { return g_generation; }
void Lose() { ++g_generation; }
}  // namespace GlContext
