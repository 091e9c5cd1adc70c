/*
 * Turns an animator on or off when a clip's event names one of two handlers, and on again in
 * OnEnable.
 */
#include "framework/CanvasAnimatiorControll.h"

Animator* CanvasAnimatiorControll::Resolve() {
    // An animator already set is kept; a lookup that finds none is repeated at the next call.
    if (!anim) anim = GetComponent<Animator>();
    return anim.Get();
}

void CanvasAnimatiorControll::OnEnable() {
    if (Animator* a = Resolve()) a->SetEnabled(true);
}

void CanvasAnimatiorControll::AnimationEvent_DisableAnimator() {
    if (Animator* a = Resolve()) a->SetEnabled(false);
}

void CanvasAnimatiorControll::AnimationEvent_EnableAnimator() {
    if (Animator* a = Resolve()) a->SetEnabled(true);
}

bool CanvasAnimatiorControll::OnAnimationEvent(const std::string& handler) {
    if (handler == "AnimationEvent_DisableAnimator") {
        AnimationEvent_DisableAnimator();
        return true;
    }
    if (handler == "AnimationEvent_EnableAnimator") {
        AnimationEvent_EnableAnimator();
        return true;
    }
    // Tells the caller that the name was not handled here.
    return false;
}
