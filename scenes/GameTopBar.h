#pragma once
// The game scene's top-right controls (settings and restart) and its part in
// the scene-change contract: it closes the loading overlay once before the
// scene's first frame. A stand-in until the game scene's manager exists.

#include "platform/scene.h"

class GameTopBar : public Component {
public:
    // Opens the settings popup.
    void Button_Settings();
    // Covers the scene with the loading overlay and reloads it for the same
    // level half a second later.
    void Button_Restart();
    std::string TypeName() const override { return "GameTopBar"; }

    // Adds the controls to the game scene's canvas.
    static GameTopBar* Build(Transform* canvas);

protected:
    void Start() override;
};
