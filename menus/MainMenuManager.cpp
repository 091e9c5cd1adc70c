/*
 * Starts the banner routine on arrival and ends it on departure. Play and the shelf both leave
 * through LeaveFor, which checks that the target scene exists before it stops or hides anything.
 * Settings and the shop stay within this scene; the shop just swaps which of two screens is
 * active.
 */
#include "menus/MainMenuManager.h"

#include "ads/AdManager.h"
#include "data/Constants.h"
#include "framework/LoadingScreen.h"
#include "framework/SettingsManager.h"
#include "menus/LevelSelectManager.h"
#include "platform/log.h"

namespace {

constexpr int kFrameRate = 60;
constexpr float kBannerRefreshSeconds = 6.0f;
constexpr float kOverlaySeconds = 1.0f;

void SetScreenActive(const Ref<GameObject>& screen, bool active) {
    if (GameObject* go = screen.Get()) go->SetActive(active);
}

}  // namespace

void MainMenuManager::Start() {
    Application::SetTargetFrameRate(kFrameRate);
    if (AdManager* ads = AdManager::Instance()) {
        // The handle is kept because LeaveFor needs it to stop the routine.
        _loadBannerRoutine = StartRoutine(ads->LoadBannerEverySeconds(kBannerRefreshSeconds, BannerPosition::Bottom));
        // A video loading for the shop's coins offer: a run that starts here
        // has had no splash to load the first one.
        if (ads->Initialized) ads->LoadRewardedVideoAd();
    } else
        Debug::LogWarning("There is no ad manager; the main menu shows no banner");
    if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Close();
}

void MainMenuManager::Button_PlayNow() {
    // The row opening outlives this scene, so it changes only when the level select can really be
    // loaded. For a missing scene, LeaveFor logs the error and the earlier choice stands.
    if (SceneManager::HasScene(Constants::Scene_LevelSelect))
        LevelSelectManager::SetRowOpening(LevelSelectManager::RowOpening::HighestUnlocked);
    LeaveFor(Constants::Scene_LevelSelect);
}

void MainMenuManager::Button_Shelf() { LeaveFor(Constants::Scene_Shelf); }

void MainMenuManager::LeaveFor(const std::string& scene) {
    // A build without the scene keeps the player here rather than behind an
    // overlay that never lifts.
    if (!SceneManager::HasScene(scene)) {
        Debug::LogError("There is no " + scene + " scene in this build; the main menu stays");
        return;
    }
    // Stopped before the banner is hidden; a routine still running could request another one while
    // the next scene loads.
    if (_loadBannerRoutine) StopRoutine(_loadBannerRoutine);
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
    if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Show(kOverlaySeconds);
    SceneManager::LoadScene(scene, LoadMode::Background);
}

void MainMenuManager::Button_Settings() {
    SettingsManager::Open();
}

void MainMenuManager::Button_Shop() {
    // A screen that is not set is skipped, and the other one still switches.
    SetScreenActive(_MainMenuScreen, false);
    SetScreenActive(_ShopScreen, true);
}

void MainMenuManager::Button_BackShopScreen() {
    SetScreenActive(_MainMenuScreen, true);
    SetScreenActive(_ShopScreen, false);
}
