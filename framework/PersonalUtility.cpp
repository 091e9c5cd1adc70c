/*
 * Delayed calls run as routines on the caller's component, which must not be null.
 */
#include "framework/PersonalUtility.h"

#include "platform/log.h"

namespace {

// The parameters are taken by value, so the coroutine frame keeps them alive across the wait.
Routine DelayRoutine(Callback action, float time) {
    co_await WaitForSeconds{time};
    action();
}

Routine DelayByFramesRoutine(Callback action, int numberOfFrames) {
    for (int counter = 0; counter < numberOfFrames; ++counter) co_await NextFrame();
    Invoke(action);
}

}  // namespace

namespace PersonalUtility {

RoutineHandle Delay(Callback action, float time, Component* behaviour) {
    // Caught here because DelayRoutine calls the action unguarded after the wait; no routine
    // starts and the caller gets an empty handle.
    if (!action) {
        Debug::LogError("PersonalUtility::Delay needs an action");
        return {};
    }
    return behaviour->StartRoutine(DelayRoutine(std::move(action), time));
}

RoutineHandle DelayByFrames(Callback action, int numberOfFrames, Component* behaviour) {
    return behaviour->StartRoutine(DelayByFramesRoutine(std::move(action), numberOfFrames));
}

bool IsPointerOverUIObject() { return EventSystem::IsPointerOverUI(Input::MousePosition().xy()); }

}  // namespace PersonalUtility
