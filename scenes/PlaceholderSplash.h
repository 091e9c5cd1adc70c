#pragma once
// Until the splash and the menus exist, the first scene shows the game's
// name for a moment and moves on to the game scene.

#include <string>

#include "platform/scene.h"

class PlaceholderSplash : public Component {
public:
    float delay = 1.2f;  // seconds of game time
    std::string nextScene;
    std::string TypeName() const override { return "PlaceholderSplash"; }

protected:
    void Start() override;

private:
    Routine MoveOn();
};

void BuildPlaceholderSplashContent(const std::string& nextScene);
