// The whole-number percentage of a match share and the stars it earns.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "level/MatchPercentage.h"

namespace {

// A share whose single-precision product with 100 is exactly `product`.
float ShareGiving(float product) {
    float share = product / 100.0f;
    for (int step = 0; step < 64 && share * 100.0f != product; ++step)
        share = std::nextafter(share, share * 100.0f < product ? 2.0f : -1.0f);
    EXPECT_EQ(share * 100.0f, product) << "no share gives " << product;
    return share;
}

TEST(MatchPercentage, HalvesGoToTheEvenNeighbourAndStarsNeedAThresholdExceeded) {
    struct Case {
        float product;  // share x 100 in single precision
        int percent;
        int stars;
    };
    const Case cases[] = {
        {0.0f, 0, 0},    {0.5f, 0, 0},    {1.5f, 2, 0},    {69.5f, 70, 0},  {70.0f, 70, 0},
        {70.5f, 70, 0},  {70.6f, 71, 1},  {71.5f, 72, 1},  {72.5f, 72, 1},  {73.5f, 74, 1},
        {79.5f, 80, 1},  {80.0f, 80, 1},  {80.5f, 80, 1},  {81.0f, 81, 2},  {89.5f, 90, 2},
        {90.0f, 90, 2},  {90.5f, 90, 2},  {91.0f, 91, 3},  {99.5f, 100, 3}, {100.0f, 100, 3},
    };
    for (const Case& c : cases) {
        const int percent = MatchPercentage::FromShare(ShareGiving(c.product));
        EXPECT_EQ(percent, c.percent) << c.product;
        EXPECT_EQ(MatchPercentage::StarsFor(static_cast<float>(percent)), c.stars) << c.product;
    }
}

TEST(MatchPercentage, TheProductIsRoundedInSinglePrecision) {
    // Shares whose float product with 100 is exactly a half while the exact
    // product lies beside it: rounding the exact product would give the
    // other neighbour.
    int found = 0;
    for (int half = 70; half < 100; ++half) {
        const float product = static_cast<float>(half) + 0.5f;
        const float centre = ShareGiving(product);
        for (float share : {std::nextafter(centre, 0.0f), centre, std::nextafter(centre, 1.0f)}) {
            if (share * 100.0f != product) continue;
            const double exact = static_cast<double>(share) * 100.0;
            if (exact == static_cast<double>(product)) continue;
            ++found;
            const int even = half % 2 == 0 ? half : half + 1;
            EXPECT_EQ(MatchPercentage::FromShare(share), even) << "share " << share << " (exact product " << exact << ")";
        }
    }
    EXPECT_GT(found, 5) << "shares whose float and exact products differ";
}

TEST(MatchPercentage, RoundingIgnoresTheRoundingModeAndNotANumberIsZero) {
    const int saved = std::fegetround();
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(MatchPercentage::RoundHalfToEven(70.5f), 70);
    EXPECT_EQ(MatchPercentage::RoundHalfToEven(42.4f), 42);
    std::fesetround(saved);
    EXPECT_EQ(MatchPercentage::RoundHalfToEven(std::nanf("")), 0);
    EXPECT_EQ(MatchPercentage::FromShare(std::nanf("")), 0);
}

}  // namespace
