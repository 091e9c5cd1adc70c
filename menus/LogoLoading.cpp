/*
 * Turns the name of an animation event into a call that has the splash manager load the next
 * scene.
 */
#include "menus/LogoLoading.h"

#include "menus/SplashScreenManager.h"
#include "platform/log.h"

void LogoLoading::AnimationEvent_LoadScene() {
    if (SplashScreenManager* splash = SplashScreenManager::Instance())
        splash->LoadNextScene();
    else
        Debug::LogWarning("The logo finished with no splash manager in the scene; staying here");
}

bool LogoLoading::OnAnimationEvent(const std::string& handler) {
    // The match is exact and case-sensitive; other names are reported as not handled.
    if (handler != "AnimationEvent_LoadScene") return false;
    AnimationEvent_LoadScene();
    return true;
}
