/*
 * Checks that WriteShortestFloat gives the same characters as std::to_chars, whose output is the
 * expected value throughout. Each test makes floats in its own way: chosen by hand, around powers
 * of two, from random bits, or between -400 and 400. Ours and Library turn each one into text for
 * comparison. The random tests have fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "showcase/ShortestFloat.h"

namespace {

std::string Ours(float f) {
    char buffer[32];
    return std::string(buffer, WriteShortestFloat(buffer, f));
}

std::string Library(float f) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, f).ptr);
}

// Copying the bytes reaches any bit pattern, which a numeric conversion would not.
float FromBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace

// The web build writes the OBJ export's numbers with WriteShortestFloat: it
// must give the native build's to_chars text, byte for byte.
TEST(ShortestFloat, GivesToCharsTextForChosenValues) {
    const std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 0.1f, 0.3f, 2.5f, 10.0f, 100.0f, 123456.0f,
                                       1e7f, 1e8f, 123456789.0f, 1e10f, 3.4028235e38f, 1e-3f, 1.25e-4f, 1e-5f,
                                       1.17549435e-38f, 1e-45f, 7e-45f, 33.333332f, -47.125f, 0.001953125f,
                                       16777216.0f, 8388608.5f, 65536.0f, 9.999999e-5f, 1000000.0f};
    for (float f : values) EXPECT_EQ(Ours(f), Library(f)) << "bits " << std::hexfloat << f;
}

TEST(ShortestFloat, GivesToCharsTextAtEveryPowerOfTwo) {
    // From the smallest subnormal to the largest power a float holds. The gap between floats
    // halves just below a normal power of two, so its two neighbours are not equally far away.
    for (int e = -149; e <= 127; ++e) {
        const float f = std::ldexp(1.0f, e);
        EXPECT_EQ(Ours(f), Library(f)) << "2^" << e;
        EXPECT_EQ(Ours(std::nextafter(f, 0.0f)), Library(std::nextafter(f, 0.0f))) << "below 2^" << e;
    }
}

TEST(ShortestFloat, GivesToCharsTextForRandomFloats) {
    std::mt19937 random(7);
    int differing = 0;
    for (int i = 0; i < 300000 && differing < 10; ++i) {
        const float f = FromBits(static_cast<std::uint32_t>(random()));
        // Random bits can also form infinities and NaNs, which are skipped.
        if (!std::isfinite(f)) continue;
        if (Ours(f) != Library(f)) {
            ++differing;
            ADD_FAILURE() << Library(f) << " written as " << Ours(f);
        }
    }
}

// Coordinates of a turned piece: millimetres of a few hundred with fractions.
TEST(ShortestFloat, GivesToCharsTextForMillimetres) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> mm(-400.0f, 400.0f);
    for (int i = 0; i < 200000; ++i) {
        const float f = mm(random);
        ASSERT_EQ(Ours(f), Library(f));
    }
}
