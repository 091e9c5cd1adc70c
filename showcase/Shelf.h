#pragma once
// The shelf of finished pieces: one file per level in "<data folder>/Shelf",
// "level_N.json" (see PieceFile), each replaced atomically. A file that does
// not parse is logged, kept aside as "level_N.json.corrupt" and the shelf
// shows the others; a file of a later version is left as it is and skipped.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/result.h"
#include "showcase/Piece.h"

namespace Shelf {
constexpr const char* kFolderName = "Shelf";

std::string Folder();
std::string FilePath(int levelNumber);

// Every readable piece of the levels in `levels`, by level number. Only a
// level's own name ("level_7.json") is its piece: another spelling
// ("level_07.json") or a piece of a level not in `levels` is logged once per
// run and left as it is.
std::vector<Piece> LoadAll(const std::set<int>& levels);
// The piece of one level; none when there is none or it cannot be read.
std::optional<Piece> Load(int levelNumber);
// The piece of one level, for a run that must leave the shelf as it is: a
// file that cannot be used stays where it is, and the message says why
// ("there is no Shelf/level_7.json", "Shelf/level_7.json does not parse (...)").
Result<Piece> LoadAsItIs(int levelNumber);

enum class Offer { Kept, Replaced, NotBetter, Failed };
// Puts a finished piece on the shelf unless the level's piece there is as
// good or better (Piece::IsBetterThan). A failed write is logged and leaves
// the old file in place.
Offer OfferPiece(const Piece& piece);
}  // namespace Shelf
