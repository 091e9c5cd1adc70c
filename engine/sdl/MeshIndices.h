#pragma once
// How a mesh's triangle indices go to GL ES. Indices that all fit in 16
// bits go as 16-bit ones, which every GL ES draws (and which take half the
// memory); larger ones need 32-bit indices, core in GL ES 3 but only an
// extension (GL_OES_element_index_uint) in GL ES 2.0, so a mesh that needs
// them where the context lacks them cannot be drawn.

#include <cstdint>
#include <vector>

enum class IndexWidth { Bits16, Bits32, Unsupported };

// Whether the context draws with 32-bit indices.
enum class IntIndices { Available, Missing };

namespace MeshIndices {
// The width for indices no larger than `highestIndex`.
IndexWidth WidthFor(std::uint32_t highestIndex, IntIndices context);
// The largest of `indices` (0 for none).
std::uint32_t Highest(const std::vector<std::uint32_t>& indices);
// The indices as 16-bit ones; each must fit.
std::vector<std::uint16_t> Narrow(const std::vector<std::uint32_t>& indices);
}  // namespace MeshIndices
