// A shelf piece file (Shelf/level_N.json): parsed, written again, and read
// back; what the game writes of a piece reads back as the same piece.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzQuiet.h"
#include "showcase/PieceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = QuietLog();
    (void)quiet;
    auto piece = PieceFile::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!piece) return 0;
    const Piece& p = piece.value();
    if (p.Profile.size() < 2 || p.Polish.size() != p.Profile.size() || p.Paint.size() != p.Profile.size())
        __builtin_trap();
    for (const TurningStep& step : p.Turning)
        if (step.radii.size() != p.Profile.size()) __builtin_trap();
    const std::string written = PieceFile::Serialize(p);
    auto again = PieceFile::Parse(written);
    if (!again || PieceFile::Serialize(again.value()) != written) __builtin_trap();
    return 0;
}
