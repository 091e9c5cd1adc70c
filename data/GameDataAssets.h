#pragma once
// The two data assets, assets/levels.json and assets/tools.json, loaded on
// first use and shared by every holder: a PersistentData copy in a later
// scene references the same records as the live one. An asset lives while
// someone references it, so a fresh run (or test world) loads it afresh.

#include <memory>

#include "data/LevelDataHolder.h"
#include "data/ToolDataHolder.h"
#include "data/WoodDataHolder.h"

class GameDataAssets {
public:
    // Never null: a file that cannot be loaded is logged and gives an empty list.
    static std::shared_ptr<LevelDataHolder> Levels();
    static std::shared_ptr<ToolDataHolder> Tools();
    // A woods file that cannot be loaded is logged and gives the built-in species.
    static std::shared_ptr<WoodDataHolder> Woods();

    static constexpr const char* kLevelsFile = "levels.json";
    static constexpr const char* kToolsFile = "tools.json";
    static constexpr const char* kWoodsFile = "woods.json";
};
