#pragma once
// Lets the animation clips of a UI object switch its animation controller
// off and on (a clip that has put a panel in place stops driving it). The
// controller runs again whenever the object becomes active, whatever a clip
// did before it was hidden.

#include <string>

#include "platform/animation.h"
#include "platform/scene.h"

class CanvasAnimatiorControll : public Component, public IAnimationEventReceiver {
public:
    // The controller; when not set, the one on this object, looked up once.
    Ref<Animator> anim;

    void AnimationEvent_DisableAnimator();
    void AnimationEvent_EnableAnimator();
    bool OnAnimationEvent(const std::string& handler) override;
    std::string TypeName() const override { return "CanvasAnimatiorControll"; }

protected:
    void OnEnable() override;

private:
    Animator* Resolve();
};
