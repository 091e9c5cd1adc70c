/*
 * Restarts the level, asking first when a cut log would be lost. Button_Restart either opens the
 * popup or passes straight to the scene manager; Button_Confirm closes the popup before
 * restarting.
 */
#include "level/RestartQuestion.h"

#include <algorithm>

#include "carving/WoodCuttingController.h"
#include "level/GameSceneManager.h"

bool RestartQuestion::LogIsCut() {
    if (!_Controller) _Controller = WoodCuttingController::Instance();
    const WoodCuttingController* wood = _Controller.Get();
    if (!wood) return false;
    const auto& cells = wood->woodStrengths();
    // An uncut cell has radius 1, so a single cell below that counts as cut.
    return std::any_of(cells.begin(), cells.end(), [](float r) { return r < 1.0f; });
}

void RestartQuestion::Button_Restart() {
    GameSceneManager* manager = _Manager.Get();
    if (!manager || manager->IsLeaving()) return;
    if (!manager->IsGameOver() && LogIsCut()) {
        ShowPopup();
        return;
    }
    manager->Button_Restart();
}

void RestartQuestion::Button_Confirm() {
    HidePopup();
    if (GameSceneManager* manager = _Manager.Get()) manager->Button_Restart();
}

void RestartQuestion::Button_Cancel() { HidePopup(); }
