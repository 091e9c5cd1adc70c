#pragma once
// The question the game scene's restart control asks before it throws away
// a log the player has cut: a small popup with Restart and Keep carving.
// A log with no cut yet, or a level already over (its result is recorded),
// restarts at once without asking.

#include "framework/Popup.h"
#include "platform/scene.h"

class GameSceneManager;
class WoodCuttingController;

class RestartQuestion : public Popup<RestartQuestion> {
public:
    // ---- scene data ----
    Ref<GameSceneManager> _Manager;
    // The log whose cuts would be lost; the scene's controller when not set.
    Ref<WoodCuttingController> _Controller;

    // Tap handler of the restart control: asks, or restarts at once.
    void Button_Restart();
    // The popup's two controls.
    void Button_Confirm();
    void Button_Cancel();

    // Whether the log has been cut anywhere.
    bool LogIsCut();
    std::string TypeName() const override { return "RestartQuestion"; }
};
