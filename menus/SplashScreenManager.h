#pragma once
// The first scene's manager: it lets the logo animation play, prepares the
// first ads and moves on to the next scene. The move starts with the
// "Finish" trigger on the logo's animator, fired by LoadingAnimFinish (at
// the latest by the fallback routine, loadSceneBackupDelay seconds after
// start); the finish clip's LogoLoading callback then calls LoadNextScene.
// Without that callback the splash never leaves.

#include <string>

#include "framework/SceneSingleton.h"
#include "platform/animation.h"
#include "platform/routine.h"

class SplashScreenManager : public SceneSingleton<SplashScreenManager> {
public:
    // Scene data: the scene loaded at the end, the seconds after start at
    // which the finish is forced, and the animator with the "Finish" trigger.
    std::string nextSceneName;
    float loadSceneBackupDelay = 3.0f;
    Ref<Animator> loadingAnim;

    // Fires "Finish" once: later calls do nothing. Stops the fallback.
    void LoadingAnimFinish();
    // Fires "Finish" again whether or not it has fired; the flag is left as it is.
    void LoadingAnimFinishNoAd();
    // Stops the routines and loads nextSceneName at once (at the end of this frame).
    void LoadNextScene();
    void StopRoutines();

    bool finishExecuted() const { return _finishExecuted; }
    std::string TypeName() const override { return "SplashScreenManager"; }

protected:
    // The persistent objects (the ad manager among them) are bound by now.
    void Start() override;

private:
    Routine LoadSceneBackupRoutine();
    void FireFinish();

    bool _finishExecuted = false;
};
