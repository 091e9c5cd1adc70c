#pragma once
// Which GL context the GPU objects belong to. A phone may take the context
// away (in the background); every GPU copy remembers the generation it was
// made in, and one from an earlier generation is made again from its CPU
// copy instead of being used, and is never deleted: its names may belong to
// objects of the new context.

namespace GlContext {
unsigned Generation();
// The current context is gone (or about to go); whatever was made in it is stale.
void Lose();
}  // namespace GlContext
