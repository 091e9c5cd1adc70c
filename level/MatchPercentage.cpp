#include "level/MatchPercentage.h"

#include <cmath>

#include "data/GameSettings.h"

namespace MatchPercentage {

int RoundHalfToEven(float value) {
    if (std::isnan(value)) return 0;
    const float below = std::floor(value);
    const float rest = value - below;  // exact for every value of 0 and above
    const bool odd = std::fmod(below, 2.0f) != 0.0f;
    const float whole = (rest > 0.5f || (rest == 0.5f && odd)) ? below + 1.0f : below;
    return static_cast<int>(whole);
}

int FromShare(float share) {
    // A named float keeps the product in single precision before it is rounded.
    const float product = share * 100.0f;
    return RoundHalfToEven(product);
}

int StarsFor(float percentage) {
    int count = 0;
    for (int threshold : GameSettings::StarPercentage)
        if (percentage > static_cast<float>(threshold)) ++count;
    return count;
}

}  // namespace MatchPercentage
