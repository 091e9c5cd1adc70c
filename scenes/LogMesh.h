#pragma once
// The log's mesh, as authored content: an open cylinder around the x axis,
// radius 1, x from -1.5 to 1.5, with radial unit normals.
//
// The carving controller sorts vertices into cells by
//   cell = trunc((x + 1.5) / 3 * (cells - 1)),
// so the rings are placed where that formula lands well inside a cell: one
// ring at each end (x = -1.5 is cell 0, x = 1.5 is the last cell) and one at
// the middle of every cell in between. Each cell's vertices then form one
// contiguous run of the vertex array, and the carved outline is a polyline
// through the cells' radii. uv.x runs along the log (left to right) and sits
// at the centre of the vertex's cell texel, (cell + 0.5) / cells; uv.y runs
// 0..1 around it.

#include <memory>

#include "platform/render.h"

struct LogMeshShape {
    int cells = 256;     // the profile cell count the mesh is made for
    int segments = 48;   // around the circumference; a multiple of 4 puts a vertex on the silhouette
};

// The game scene's log: 256 cells, 48 segments.
LogMeshShape GameLogMeshShape();

// cells + 1 rings of segments + 1 vertices (the seam is doubled for the uvs).
std::shared_ptr<Mesh> BuildLogMesh(const LogMeshShape& shape);
