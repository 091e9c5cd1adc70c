#pragma once
// The fixed star and coin tables.

#include <array>

struct GameSettings {
    // A play earns one star for each threshold its whole-number percentage
    // exceeds strictly; above the first it also passes the level.
    static constexpr std::array<int, 3> StarPercentage{70, 80, 90};
    // Coins paid for a play with 1, 2 or 3 stars, indexed by stars - 1.
    static constexpr std::array<int, 3> CoinReward{100, 200, 300};
};
