#pragma once
// A finished piece as a closed solid for 3D printing: the turned log as rings
// of vertices along the x axis, one ring per cell at the radius the game
// draws it, the sides between neighbouring rings and a flat cap at each end.
// Every edge is shared by exactly two triangles, every triangle has area and
// winds counter-clockwise seen from outside. Sizes are millimetres: the log
// runs from x = 0 to x = lengthMm, around the axis y = z = 0, with the uncut
// log's radius a third of its length, as in the game.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "showcase/Piece.h"

struct SolidOptions {
    float lengthMm = 100.0f;
    int segments = 48;  // around the axis; a multiple of 4 puts a vertex on each side of the box
};

struct PieceSolid {
    std::vector<Vector3> vertices;
    std::vector<PaintColor> colours;  // one per vertex: the cell's paint, or the wood's colour
    std::vector<std::array<std::uint32_t, 3>> triangles;
    // The colour of the piece's wood species, where it is not painted.
    PaintColor woodColour{196, 148, 94};
};

// The colour an unpainted cell of the starting wood is given.
constexpr PaintColor kWoodColour{196, 148, 94};
// The colour of a piece's wood species: its own in the woods table, the
// starting wood's for a piece without a species or of one the table lacks.
PaintColor WoodColourOf(const Piece& piece);
// The thinnest a cell is made, as a share of the log's radius: a cell cut to
// the axis would close its ring to a point and leave triangles of no area.
constexpr float kMinRadius = 0.02f;

// Needs a profile of two cells or more; the lengths are clamped to at least 1 mm.
PieceSolid BuildPieceSolid(const Piece& piece, const SolidOptions& options = {});
