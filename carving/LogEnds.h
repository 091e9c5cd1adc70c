#pragma once
// The radius a cell of the profile is drawn at. The cell at either end of
// the log owns less than a cell's width of the mesh (at the headstock end the
// end ring and half a cell), so an end cell left standing above its cut
// neighbour would show as a hair-thin full-size disc; no real log keeps such
// a sliver. It is drawn at its neighbour's radius instead. Only the drawing
// changes: the profile, and so the score, keep the cell as it is.

#include <vector>

float ShownRadius(const std::vector<float>& radii, int k);
