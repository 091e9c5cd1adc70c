#pragma once
// One level of the game. Records are shared: the level list, the active level
// and every screen hold the same object, so a change is seen by all at once.

#include <memory>
#include <string>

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
    // The turning technique the level is built around ("bead"); empty for a
    // level that combines techniques already met. Where a technique first
    // appears in the list, the level's card and intro name it.
    std::string Technique;
    // The shape family ("chess", "vessel"): neighbouring levels differ in it.
    std::string Family;
};
