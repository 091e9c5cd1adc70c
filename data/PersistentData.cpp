/*
 * Start-up step that applies the saved progress to the shared level list and logs whichever list
 * is absent.
 */
#include "data/PersistentData.h"

#include "platform/log.h"

void PersistentData::Awake() {
    if (LevelDataHolder)
        LevelDataHolder->BackUpOriginalData();
    else
        Debug::LogError("PersistentData has no level list; the game has no levels");
    if (!ToolDataHolder) Debug::LogError("PersistentData has no tool list; the game has no tools");
}
