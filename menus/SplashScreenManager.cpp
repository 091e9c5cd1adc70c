/*
 * Clears the ad handlers, requests a rewarded video and an interstitial, and starts a timed
 * fallback. The fallback and outside callers meet in LoadingAnimFinish, which sets the animator's
 * trigger and loads no scene. The scene changes only when LoadNextScene is called afterwards.
 */
#include "menus/SplashScreenManager.h"

#include "ads/AdManager.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace {
constexpr int kTargetFrameRate = 60;
constexpr const char* kFinishTrigger = "Finish";
}  // namespace

void SplashScreenManager::Start() {
    Application::SetTargetFrameRate(kTargetFrameRate);
    if (AdManager* ads = AdManager::Instance()) {
        // No earlier scene's ad callbacks survive into the run.
        ads->SetInterstitialEvents(nullptr, nullptr, nullptr, nullptr);
        ads->SetRewardedEvents(nullptr, nullptr, nullptr, nullptr);
        // Requested after the handlers are cleared, so neither load reports to a handler set
        // earlier.
        ads->LoadRewardedVideoAd();
        ads->LoadInterstitialAd();
    } else {
        // The persistent objects belong in this scene; without them the
        // splash still moves on, with no ads prepared.
        Debug::LogError("The splash has no ad manager; no ads are prepared");
    }
    StartRoutine(LoadSceneBackupRoutine());
}

Routine SplashScreenManager::LoadSceneBackupRoutine() {
    co_await WaitForSeconds{loadSceneBackupDelay};
    LoadingAnimFinish();
}

void SplashScreenManager::FireFinish() {
    if (Animator* animator = loadingAnim.Get())
        animator->SetTrigger(kFinishTrigger);
    else
        Debug::LogWarning("The splash has no logo animator; the finish trigger goes nowhere");
}

void SplashScreenManager::LoadingAnimFinish() {
    if (_finishExecuted) return;
    // When the fallback makes this call, it stops the very routine it runs in; nothing follows the
    // call there, so no step is lost.
    StopRoutines();
    FireFinish();
    // Set even when FireFinish found no animator, so a later call does not try again.
    _finishExecuted = true;
}

void SplashScreenManager::LoadingAnimFinishNoAd() {
    StopRoutines();
    FireFinish();
}

void SplashScreenManager::LoadNextScene() {
    StopRoutines();
    SceneManager::LoadScene(nextSceneName, LoadMode::AtOnce);
}

void SplashScreenManager::StopRoutines() { StopAllRoutines(); }
