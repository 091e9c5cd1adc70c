// The comparison of a carved profile with its target that both the score
// and the deviation band are built on.

#include <gtest/gtest.h>

#include <vector>

#include "carving/ProfileComparison.h"

namespace {

using ProfileComparison::Stray;

// Target depths 0, 1, 1, 0 (radii 1, 0, 0, 1): the baseline is 0.5. Cells 1
// and 2 cut to 0.24 leave an error of 0.12, a match of 0.8; those two cells
// stand 0.24 above their target, well past the three-star tolerance, and the
// untouched ends match.
TEST(ProfileComparison, TheScoreAndTheBandJudgeTheSameGaps) {
    const std::vector<float> target = ProfileComparison::RadiiOfDepths({0.0f, 1.0f, 1.0f, 0.0f});
    const std::vector<float> wood{1.0f, 0.24f, 0.24f, 1.0f};
    const float baseline = ProfileComparison::Baseline(target);
    EXPECT_FLOAT_EQ(baseline, 0.5f);
    const float error = ProfileComparison::MeanError(target, wood, 4);
    EXPECT_FLOAT_EQ(error, 0.12f);
    EXPECT_FLOAT_EQ(ProfileComparison::MatchShare(baseline, error), 0.38f / (0.95f * 0.5f));
    const float tolerance = ProfileComparison::ErrorAllowedFor(baseline, 90.0f);
    EXPECT_FLOAT_EQ(tolerance, 0.5f * (1.0f - 0.95f * 0.9f));
    EXPECT_EQ(ProfileComparison::Strays(target, wood, tolerance),
              (std::vector<Stray>{Stray::Matches, Stray::TooThick, Stray::TooThick, Stray::Matches}));
}

// A piece whose every cell strays by just under the tolerance scores above
// the last star's mark; just over it, at or below.
TEST(ProfileComparison, TheToleranceIsWhereEveryCellStrayingAsFarWouldStillEarnTheLastStar) {
    const std::vector<float> target = ProfileComparison::RadiiOfDepths({0.5f, 0.5f, 0.5f, 0.5f});
    const float baseline = ProfileComparison::Baseline(target);
    const float tolerance = ProfileComparison::ErrorAllowedFor(baseline, 90.0f);
    for (const auto& [gap, above] : {std::pair{tolerance * 0.9f, true}, std::pair{tolerance * 1.1f, false}}) {
        const std::vector<float> wood(4, 0.5f + gap);
        const float share = ProfileComparison::MatchShare(baseline, ProfileComparison::MeanError(target, wood, 4));
        EXPECT_EQ(share > 0.9f, above) << "gap " << gap;
        EXPECT_EQ(ProfileComparison::Strays(target, wood, tolerance)[0], above ? Stray::Matches : Stray::TooThick);
    }
}

}  // namespace
