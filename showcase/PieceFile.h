#pragma once
// The text of one shelf file, "<data folder>/Shelf/level_N.json": a small
// versioned JSON object. Profiles are written as the floats they are (a
// float widens to a double exactly and the shortest text of that double
// reads back the same), so a piece read back is the piece written, bit for
// bit. The replay is kept in a compact form: each event as a short array
// whose first entry is the frames since the previous event, and the frame
// times run-length coded as [seconds, frames] pairs (a steady frame rate is
// one pair). The time-lapse of the turning is a list of [frame, radii] with
// the radii as one hex byte per cell.

#include <string>

#include "platform/result.h"
#include "showcase/Piece.h"

namespace PieceFile {
// The most cells a profile may have; the game's log has 256.
constexpr std::size_t kMaxCells = 4096;
// The largest shelf file read (a long play's replay included); the shelf
// writes nothing larger (see Shelf::OfferPiece).
constexpr std::size_t kMaxFileBytes = std::size_t(8) << 20;
// The longest replay a piece keeps: an hour of play at 60 frames a second.
// The recorder keeps no replay of a longer play, and a file that claims more
// is broken.
constexpr long long kMaxReplayFrames = 60LL * 60 * 60;

std::string Serialize(const Piece& piece);
// Fails, saying what is wrong, on text that is not a whole piece. A file of
// a later version fails with a message that starts "version".
Result<Piece> Parse(const std::string& text);
// Whether a Parse failure is a later version's file (left in place) rather
// than a broken one (kept aside).
bool IsLaterVersion(const std::string& parseError);
}  // namespace PieceFile
