#pragma once
// How a match share becomes the whole-number percentage the player sees and
// the stars are judged by: the share times 100 in single precision, rounded
// to the nearest whole number with halves going to the even neighbour
// (70.5 gives 70, 71.5 gives 72). The live match meter and the level
// complete panel both use it, so they never disagree.

namespace MatchPercentage {

// Rounds to the nearest whole number, a value exactly halfway going to the
// even neighbour, whatever the floating-point rounding mode is. Not a number
// gives 0.
int RoundHalfToEven(float value);

// RoundHalfToEven(share * 100), the product taken in single precision.
int FromShare(float share);

// The number of star thresholds (70, 80, 90) a whole-number percentage
// exceeds strictly: 0 to 3.
int StarsFor(float percentage);

}  // namespace MatchPercentage
