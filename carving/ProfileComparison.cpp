/*
 * Scores a carved profile against its target from the radius gap in each cell. Baseline measures
 * the uncut log, MatchShare turns that and the current MeanError into a score, and ErrorAllowedFor
 * solves the same formula for the error. Nothing is kept between calls.
 */
#include "carving/ProfileComparison.h"

#include <algorithm>
#include <cmath>

#include "carving/FloatIndex.h"

namespace ProfileComparison {

float MeanError(const std::vector<float>& targetRadii, const std::vector<float>& wood, int cells) {
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(cells, 0)), wood.size(), targetRadii.size()});
    if (n == 0) return 0.0f;
    float sum = 0.0f;
    for (std::size_t i = 0; i < n; ++i) sum += std::fabs(Gap(targetRadii[i], wood[i]));
    // Divides by cells, not n, so cells without a pair count as zero error: two gaps of 0.2 over 4
    // cells give 0.1. The n check above guarantees cells is at least 1.
    return (1.0f / static_cast<float>(cells)) * sum;
}

float Baseline(const std::vector<float>& targetRadii) {
    const std::vector<float> uncut(targetRadii.size(), 1.0f);
    return MeanError(targetRadii, uncut, static_cast<int>(targetRadii.size()));
}

float MatchShare(float baseline, float error) {
    // A target that asks for no cutting has nothing to remove: no score.
    if (!(baseline > 0.0f)) return 0.0f;
    return ClampFinite((baseline - error) / (baseline * kFullMatchShare), 0.0f, 1.0f);
}

float ErrorAllowedFor(float baseline, float percent) {
    // Baseline 0.4 at 80 percent allows 0.4 * (1 - 0.76) = 0.096; the floor acts once percent
    // passes about 105.
    return std::max(0.0f, baseline * (1.0f - kFullMatchShare * percent / 100.0f));
}

std::vector<Stray> Strays(const std::vector<float>& targetRadii, const std::vector<float>& wood, float tolerance) {
    const std::size_t n = std::min(targetRadii.size(), wood.size());
    std::vector<Stray> out(n, Stray::Matches);
    for (std::size_t i = 0; i < n; ++i) {
        const float gap = Gap(targetRadii[i], wood[i]);
        // Both comparisons are strict, so a gap of exactly the tolerance still matches.
        if (gap > tolerance)
            out[i] = Stray::TooThick;
        else if (gap < -tolerance)
            out[i] = Stray::TooThin;
    }
    return out;
}

std::vector<float> RadiiOfDepths(const std::vector<float>& depths) {
    std::vector<float> radii(depths.size());
    for (std::size_t i = 0; i < depths.size(); ++i) radii[i] = 1.0f - depths[i];
    return radii;
}

}  // namespace ProfileComparison
