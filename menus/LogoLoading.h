#pragma once
// On the splash's animated logo: the finish clip's key frame calls
// AnimationEvent_LoadScene, which ends the splash.

#include <string>

#include "platform/animation.h"
#include "platform/scene.h"

class LogoLoading : public Component, public IAnimationEventReceiver {
public:
    void AnimationEvent_LoadScene();
    bool OnAnimationEvent(const std::string& handler) override;
    std::string TypeName() const override { return "LogoLoading"; }
};
