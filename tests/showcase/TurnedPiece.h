#pragma once
// A finished piece for the shelf, as tests of the shelf need one.

#include <cstdint>
#include <vector>

#include "showcase/Piece.h"

// A piece whose time-lapse cuts a groove deeper every second of a 10-second play.
inline Piece TurnedPiece(int level, int stars) {
    Piece piece;
    piece.LevelNumber = level;
    piece.Stars = stars;
    piece.Percentage = 60.0f + 10.0f * stars;
    piece.Profile.assign(256, 1.0f);
    for (int k = 100; k < 150; ++k) piece.Profile[static_cast<std::size_t>(k)] = 0.4f;
    piece.Polish.assign(256, 0);
    piece.Paint.assign(256, PaintColor{0, 0, 0});
    piece.Replay.screenWidth = 540;
    piece.Replay.screenHeight = 960;
    piece.Replay.frameTimes.assign(600, 1.0f / 60.0f);
    for (int s = 1; s <= 10; ++s) {
        TurningStep step{60LL * s, std::vector<std::uint8_t>(256, 255)};
        for (int k = 100; k < 150; ++k) step.radii[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(255 - 15 * s);
        piece.Turning.push_back(step);
    }
    return piece;
}
