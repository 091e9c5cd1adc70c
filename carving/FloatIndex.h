#pragma once
// Float-to-integer conversion of the carving rules: truncation toward zero.
// Values past the int range saturate and NaN gives 0, so a degenerate input
// (a zero-length log, a tool far off screen) never becomes undefined behaviour.

#include <cmath>
#include <limits>

inline int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kMax = 2147483520.0f;  // largest float below 2^31
    if (value >= kMax) return std::numeric_limits<int>::max();
    if (value <= -kMax) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Clamps to lo..hi; NaN becomes lo.
inline float ClampFinite(float value, float lo, float hi) {
    if (!(value >= lo)) return lo;
    return value > hi ? hi : value;
}
