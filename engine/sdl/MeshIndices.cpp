/*
 * Finds a list's highest index, turns such an index into a width, and makes the 16-bit copy of
 * lists that fit.
 */
#include "engine/sdl/MeshIndices.h"

#include <algorithm>
#include <limits>

namespace MeshIndices {

IndexWidth WidthFor(std::uint32_t highestIndex, IntIndices context) {
    // 65535 still goes as 16 bits; 65536 is the first to need 32.
    if (highestIndex <= std::numeric_limits<std::uint16_t>::max()) return IndexWidth::Bits16;
    return context == IntIndices::Available ? IndexWidth::Bits32 : IndexWidth::Unsupported;
}

std::uint32_t Highest(const std::vector<std::uint32_t>& indices) {
    return indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end());
}

std::vector<std::uint16_t> Narrow(const std::vector<std::uint32_t>& indices) {
    std::vector<std::uint16_t> narrow(indices.size());
    // The cast keeps the low 16 bits, so 65536 would become 0.
    std::transform(indices.begin(), indices.end(), narrow.begin(),
                   [](std::uint32_t i) { return static_cast<std::uint16_t>(i); });
    return narrow;
}

}  // namespace MeshIndices
