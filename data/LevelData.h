#pragma once
// One level of the game. Records are shared: the level list, the active level
// and every screen hold the same object, so a change is seen by all at once.

#include <memory>

#include "platform/texture.h"

struct LevelData {
    // Shown on the level button and in the game scene; the key by which the
    // level is found in the list and its saved record is matched.
    int LevelNumber = 0;
    // The target silhouette; null when the level names none.
    std::shared_ptr<Sprite> ShapeSprite;
    // While true the level cannot be chosen.
    bool Locked = false;
    // Stars earned, 0 to 3.
    int Stars = 0;
};
