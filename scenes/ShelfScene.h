#pragma once
// The "Shelf" scene: the finished pieces on wooden shelves (see
// showcase/ShelfManager), reached from the main menu.

// Pieces on one page of the shelf: two columns of three shelves upright,
// three columns of two on its side.
inline constexpr int kShelfPageSize = 6;

void BuildShelfScene();
