/*
 * Reads the game scene's manager and its game-over panel into one ordered JSON object, changing
 * neither. Register passes Section as a callback, so the values are those of the moment Section
 * runs, not of registration.
 */
#include "level/LevelDump.h"

#include "level/GameSceneManager.h"
#include "level/LevelCompletePanel.h"
#include "platform/diagnostics.h"

namespace LevelDump {

OrderedJson Section() {
    OrderedJson out = OrderedJson::object();
    GameSceneManager* manager = GameSceneManager::Instance();
    out["gameScene"] = manager != nullptr;
    // Without a manager the result is just {"gameScene": false}; the keys below are then left out.
    if (!manager) return out;
    out["stageIndex"] = manager->currentStageIndex();
    out["stageCount"] = manager->_Stages.size();
    out["gameOver"] = manager->IsGameOver();
    out["leaving"] = manager->IsLeaving();
    out["fixLogOffered"] = manager->_FixLogButton && manager->_FixLogButton->activeSelf();
    // The panel's values once it has been shown; absent before.
    GameObject* over = manager->_GameOverPanel;
    LevelCompletePanel* panel = over ? over->GetComponent<LevelCompletePanel>() : nullptr;
    const bool shown = panel && over->activeInHierarchy();
    // A default-constructed OrderedJson is null, so while the panel is not shown these four keys
    // are still written, each holding null.
    out["percentage"] = shown ? OrderedJson(panel->percentageScore()) : OrderedJson();
    out["stars"] = shown ? OrderedJson(panel->stars()) : OrderedJson();
    out["coinsReceived"] = shown ? OrderedJson(panel->coinsReceived()) : OrderedJson();
    out["tripled"] = shown ? OrderedJson(panel->tripled()) : OrderedJson();
    return out;
}

void Register() { Diagnostics::RegisterDumpSection("level", Section); }

}  // namespace LevelDump
