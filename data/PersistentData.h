#pragma once
// Holds the level and tool lists and the level being played, for every
// scene, through PersistentData::Instance().

#include <memory>

#include "data/LevelData.h"
#include "data/LevelDataHolder.h"
#include "data/ToolDataHolder.h"
#include "framework/PersistentSingleton.h"

class PersistentData : public PersistentSingleton<PersistentData> {
public:
    // The level list of the whole game (set by the scene that holds this).
    std::shared_ptr<::LevelDataHolder> LevelDataHolder;
    // The tool list of the whole game (set by the scene that holds this).
    std::shared_ptr<::ToolDataHolder> ToolDataHolder;
    // The level being played: an entry of LevelDataHolder->LevelDatas, never a
    // copy; null until a level is picked.
    std::shared_ptr<LevelData> ActiveLevelData;

protected:
    // The scene has set the two lists. Applies the saved-levels file to the
    // level list before any screen reads it; a copy in a later scene does so
    // too (on the shared list) before the start-up pass removes it.
    void Awake() override;
};
