#pragma once
// How a carved profile compares with its target, cell by cell: the score of
// a level and the band that shows the player where the piece strays are
// both built on the one gap below, so they never disagree.
//
// Radii are shares of the uncut radius: 1 is the uncut log, 0 the axis. A
// target is given by its radii here (1 minus the depth the level wants
// removed), as the shelf keeps it.

#include <cstdint>
#include <vector>

namespace ProfileComparison {

// Removing this share of the starting error counts as a full match.
inline constexpr float kFullMatchShare = 0.95f;

// How far a cell's wood stands from its target radius: above 0 too much
// wood is left (too thick), below 0 it was cut too deep (too thin).
inline float Gap(float targetRadius, float wood) { return wood - targetRadius; }

// The mean of the gaps' sizes over `cells` cells (too deep and too little
// count alike); pairs beyond either list count nothing. 0 for no cells.
float MeanError(const std::vector<float>& targetRadii, const std::vector<float>& wood, int cells);
// The error of the uncut log against the target: where scoring starts.
float Baseline(const std::vector<float>& targetRadii);
// The share of the starting error removed, a full match at kFullMatchShare:
// 0 to 1, and 0 when the target asks for no cutting.
float MatchShare(float baseline, float error);
// The mean error at which the match reads `percent` (70, 80, 90): a piece
// whose every cell strays less than this scores above it.
float ErrorAllowedFor(float baseline, float percent);

enum class Stray : std::uint8_t { Matches, TooThick, TooThin };
// Where each cell stands: within `tolerance` of its target it matches.
std::vector<Stray> Strays(const std::vector<float>& targetRadii, const std::vector<float>& wood, float tolerance);

// The target radii of depths to remove (1 minus each).
std::vector<float> RadiiOfDepths(const std::vector<float>& depths);

}  // namespace ProfileComparison
