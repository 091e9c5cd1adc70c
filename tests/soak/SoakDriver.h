#pragma once
// Plays the whole game headless as a restless player would, from a seed:
// taps on whatever control takes a tap now (the language buttons among
// them), drags across the lathe and the level list, rewarded videos watched
// to the end or closed early, the app sent away and back, developer keys
// (the text extractor's I among them). After each frame it checks what must
// hold over hours of play, and stops at the first fault with the seed, the
// step and the last actions, so the same seed and frame count replay it.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct SoakOptions {
    std::uint32_t seed = 17;
    long long frames = 3000;
    // The screen, in pixels: upright as on a phone held up, or on its side.
    int width = 540, height = 960;
    // How often an ad network has an ad to show (0..1).
    double fill = 0.85;
    // Called after every frame with its number (tests plant faults with it).
    std::function<void(long long frame)> afterFrame;
};

struct SoakFigures {
    long long frames = 0;
    long long steps = 0;
    double seconds = 0;        // wall time of the frames
    long long peakResidentKb = 0;
    // Live allocations at the quiet main-menu visits of the first and the
    // last tenth of the run: the most of the first, the least of the last.
    long long firstTenthLive = -1, lastTenthLive = -1;
    long long firstTenthRoutines = -1, lastTenthRoutines = -1;
    int menuVisits = 0;
    std::map<std::string, long long> actions;  // what the player did, by kind
    std::map<std::string, int> arrivals;       // scene loads, by scene
    std::map<std::string, long long> framesIn; // frames played, by scene
    int levelsOpen = 0, coins = 0, toolsOwned = 0, warnings = 0;
    std::string failure;  // empty when every check held
};

// Live allocations the last tenth may hold above the first: caches that
// settle late (a glyph drawn first at a new size), not a leak.
inline constexpr long long kLiveGrowthBound = 512;

SoakFigures RunSoak(const SoakOptions& options);
// One paragraph of figures, for the console.
std::string Describe(const SoakOptions& options, const SoakFigures& figures);
