#include "carving/LogEnds.h"

#include <algorithm>

float ShownRadius(const std::vector<float>& radii, int k) {
    const int n = static_cast<int>(radii.size());
    if (k < 0 || k >= n) return 1.0f;
    const float own = radii[static_cast<std::size_t>(k)];
    // A log of one or two cells has no end apart from its middle.
    if (n < 3 || (k != 0 && k != n - 1)) return own;
    const float inner = radii[static_cast<std::size_t>(k == 0 ? 1 : n - 2)];
    return std::min(own, inner);
}
