#pragma once
// A finished piece kept on the shelf: the wood as the level left it, what it
// scored, and the input that turned it, so it can be shown, exported and
// played again.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json.h"

// One input event of a replay, in the form of the `--script` events: frames
// count from 1, the scene's first frame; x and y are window pixels from the
// top-left corner.
struct ReplayEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key };
    long long frame = 1;
    Kind kind = Kind::PointerMove;
    float x = 0.0f;
    float y = 0.0f;
    std::string key;  // for Key: the key's name ("P")
};

// What a replay needs to turn the same wood again: the window it was played
// in, every frame's time, the input, and the preference store as it stood
// when the level began (which tools were owned decides what the taps did).
struct PieceReplay {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<float> frameTimes;  // one per frame, from the scene's first
    std::vector<ReplayEvent> events;
    OrderedJson preferences = OrderedJson::object();

    bool empty() const { return frameTimes.empty(); }
    long long frames() const { return static_cast<long long>(frameTimes.size()); }
    // The events as a `--script` array.
    OrderedJson ScriptEvents() const;
};

using PaintColor = std::array<std::uint8_t, 3>;

// The wood at one moment of the play, for the shelf's time-lapse of the
// turning: each cell's radius in 256 steps.
struct TurningStep {
    long long frame = 1;
    std::vector<std::uint8_t> radii;
};

struct Piece {
    // The file format this build writes; files of a later one are left alone.
    static constexpr int kVersion = 1;

    int LevelNumber = 0;
    int Stars = 0;           // 0 to 3
    float Percentage = 0.0f; // the match percentage the level showed
    // One radius per cell from the log's left end: 1 is the uncut log, 0 the axis.
    std::vector<float> Profile;
    // Per cell, in the same order: polish 0..255 and paint, black where unpainted.
    std::vector<std::uint8_t> Polish;
    std::vector<PaintColor> Paint;
    PieceReplay Replay;
    // The wood species it was turned from (its ID); empty for a piece kept
    // before species existed, which was turned from the starting wood.
    std::string Wood;
    // The wood every half second or so of the play while it changed, and at
    // the end; empty for a piece that keeps none.
    std::vector<TurningStep> Turning;
    // The level's target radius per cell, as the piece was scored against
    // it, so the shelf shows where the piece strays even after the level
    // list changed; empty for a piece kept before pieces kept it.
    std::vector<float> Target;

    // The best attempt of a level is kept: more stars, or as many and a
    // higher percentage.
    bool IsBetterThan(const Piece& other) const {
        return Stars != other.Stars ? Stars > other.Stars : Percentage > other.Percentage;
    }
};
