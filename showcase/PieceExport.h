#pragma once
// Writes a finished piece for 3D printing: binary STL, or OBJ with the paint
// as vertex colours and an MTL beside it. Files are written atomically; the
// game's own exports go to "<data folder>/exports".

#include <string>

#include "platform/result.h"
#include "showcase/Piece.h"
#include "showcase/PieceSolid.h"

namespace PieceExport {
constexpr const char* kFolderName = "exports";

enum class Format { Stl, Obj };
// The format a file name asks for by its extension (".stl", ".obj", any
// case); fails naming the extensions that are known, and fails for a name
// with a control character (a newline would add lines to the OBJ).
Result<Format> FormatOf(const std::string& path);

// The bytes of a binary STL: an 80-byte header, the triangle count, then per
// triangle its unit normal, three corners and a zero attribute, little-endian.
std::string Stl(const PieceSolid& solid, const std::string& header);
// The text of an OBJ naming `mtlFileName` (its base name only), "v x y z r g b" per vertex.
std::string Obj(const PieceSolid& solid, const std::string& mtlFileName);
std::string Mtl(const PieceSolid& solid);

std::string Folder();
// "<data folder>/exports/level_N.stl" or ".obj".
std::string DefaultPath(int levelNumber, Format format);
// Where an export goes: the game's own exports folder, whose files are
// replaced as every file of the data folder is, or a file the player named
// (--out), which may also be a FIFO or a device (see Storage::WriteOutput).
enum class Destination { ExportsFolder, NamedByPlayer };
// Writes the piece to `path` in the format its extension names (and for an
// OBJ its MTL, the same name with ".mtl"); the message says what failed.
Status Write(const Piece& piece, const std::string& path, const SolidOptions& options = {},
             Destination destination = Destination::ExportsFolder);
}  // namespace PieceExport
