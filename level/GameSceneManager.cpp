#include "level/GameSceneManager.h"

#include <string>

#include "ads/AdManager.h"
#include "carving/WoodCuttingController.h"
#include "data/Constants.h"
#include "data/PersistentData.h"
#include "data/PrefsManager.h"
#include "data/SaveLoadManager.h"
#include "framework/LoadingScreen.h"
#include "framework/PersonalUtility.h"
#include "framework/SettingsManager.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/time.h"
#include "tools/Tool.h"

namespace {

constexpr float kBannerRefreshSeconds = 6.0f;
constexpr float kOverlaySeconds = 1.0f;
// How long the overlay covers the scene before the reload starts.
constexpr float kReloadDelay = 0.5f;

void SetActive(const std::vector<GameObject*>& objects, bool active) {
    for (GameObject* go : objects)
        if (go) go->SetActive(active);
}

void ShowLoadingScreen() {
    if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Show(kOverlaySeconds);
}

// The index of the active level in the level list, or -1.
int ActiveLevelIndex() {
    PersistentData* data = PersistentData::Instance();
    if (!data || !data->LevelDataHolder || !data->ActiveLevelData) return -1;
    const auto& levels = data->LevelDataHolder->LevelDatas;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        if (levels[i] && levels[i]->LevelNumber == data->ActiveLevelData->LevelNumber) return i;
    return -1;
}

// A scene this build does not have yet (the menus come later): the player
// stays where they are instead of waiting behind the overlay for ever.
bool SceneAvailable(const std::string& name) {
    if (SceneManager::HasScene(name)) return true;
    Debug::LogError("There is no " + name + " scene in this build; the game scene stays");
    return false;
}

}  // namespace

WoodCuttingController* GameSceneManager::Controller() {
    if (!_Controller) _Controller = WoodCuttingController::Instance();
    return _Controller.Get();
}

bool GameSceneManager::IsGameOver() const {
    return _currentStageIndex >= static_cast<int>(_Stages.size());
}

void GameSceneManager::Start() {
    PersistentData* data = PersistentData::Instance();
    if (_LevelText && data && data->ActiveLevelData)
        _LevelText->SetText(std::to_string(data->ActiveLevelData->LevelNumber));
    if (CoinText) CoinText->SetText(std::to_string(PrefsManager::GetCoinCount()));
    _currentStageIndex = 0;
    HideAllStageObjects();
    if (!_Stages.empty()) SetActive(_Stages[0].Objects, true);
    if (AdManager* ads = AdManager::Instance()) {
        _loadBannerRoutine = StartRoutine(ads->LoadBannerEverySeconds(kBannerRefreshSeconds, BannerPosition::Bottom));
        // A video loading for the first fix-log offer.
        if (ads->Initialized) ads->LoadRewardedVideoAd();
    }
    if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Close();
    if (WoodCuttingController* wood = Controller()) {
        _fixNeededSubscription = wood->OnFixLogNeeded.Subscribe([this] { ActivateFixLogButton(); });
        _repairedSubscription = wood->OnLogRepaired.Subscribe([this] { OnLogRepaired(); });
    }
}

// The controller may go first when the scene is torn down: the handle says so.
// The banner goes with the scene, whichever way it is left.
void GameSceneManager::OnDestroy() {
    LeaveBanner();
    if (WoodCuttingController* wood = _Controller.Get()) {
        if (_fixNeededSubscription) wood->OnFixLogNeeded.Unsubscribe(_fixNeededSubscription);
        if (_repairedSubscription) wood->OnLogRepaired.Unsubscribe(_repairedSubscription);
    }
    SceneSingleton<GameSceneManager>::OnDestroy();
}

void GameSceneManager::HideAllStageObjects() {
    for (const SceneObjectList& stage : _Stages) SetActive(stage.Objects, false);
}

// Notes when the finger went down, so a Next's release can tell a press
// that began before the stage had been up a moment.
void GameSceneManager::Update() {
    if (Input::GetMouseButtonDown(0)) _pressStartedAt = Time::GetTimeAsDouble();
}

// Only a finger's press is taken for a double press: a Next that comes
// without one (called from code) always walks on. What counts is when the
// press began (this frame when it went down and up together), so a second
// press held past the guard is still the double press.
bool GameSceneManager::IsDoublePressOfNext() const {
    if (!Input::GetMouseButtonUp(0)) return false;
    const double pressedAt = Input::GetMouseButtonDown(0) ? Time::GetTimeAsDouble() : _pressStartedAt;
    return pressedAt - _stageShownAt < _NextGuardSeconds;
}

void GameSceneManager::Button_Next() {
    if (IsDoublePressOfNext()) return;
    _stageShownAt = Time::GetTimeAsDouble();
    HideAllStageObjects();
    ++_currentStageIndex;
    if (IsGameOver()) {
        OnGameOver();
        return;
    }
    const SceneObjectList& stage = _Stages[static_cast<std::size_t>(_currentStageIndex)];
    SetActive(stage.Objects, true);
    SetActive(stage.ObjectsToDeactivate, false);
    // The player picks a tool of the new stage.
    if (Tool* held = FindObjectOfType<Tool>()) Object::Destroy(held->gameObject());
}

// The log is scored from here on: the offer to repair it goes for good.
void GameSceneManager::OnGameOver() {
    if (WoodCuttingController* wood = Controller()) wood->SetRotateSpeed(0.0f);
    DeactivateFixLogButton();
    if (_GameOverPanel) _GameOverPanel->SetActive(true);
}

void GameSceneManager::UnlockNextLevel() {
    PersistentData* data = PersistentData::Instance();
    const int index = ActiveLevelIndex();
    if (index < 0) {
        Debug::LogWarning("The active level is not in the level list; nothing is unlocked or saved");
        return;
    }
    auto& levels = data->LevelDataHolder->LevelDatas;
    if (index + 1 < static_cast<int>(levels.size())) levels[static_cast<std::size_t>(index) + 1]->Locked = false;
    // Written after the last level too: its stars were set in memory just before.
    SaveLoadManager::SaveData(levels);
}

bool GameSceneManager::BeginExit() {
    if (_isLeaving) return false;
    _isLeaving = true;
    return true;
}

void GameSceneManager::LoadNextLevel() {
    if (_isLeaving) return;
    const int index = ActiveLevelIndex();
    PersistentData* data = PersistentData::Instance();
    const bool follows = index >= 0 && index + 1 < static_cast<int>(data->LevelDataHolder->LevelDatas.size());
    if (!follows && !SceneAvailable(Constants::Scene_MainMenu)) {
        UnlockNextLevel();
        return;
    }
    BeginExit();
    UnlockNextLevel();
    LeaveBanner();
    if (follows) {
        data->ActiveLevelData = data->LevelDataHolder->LevelDatas[static_cast<std::size_t>(index) + 1];
        ReloadGameSceneSoon();
    } else {
        ShowLoadingScreen();
        SceneManager::LoadScene(Constants::Scene_MainMenu, LoadMode::Background);
    }
}

void GameSceneManager::Button_NextLevel() {
    if (_isLeaving) return;
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
    LoadNextLevel();
}

// A reward that comes after the player left the scene is dropped with it.
void GameSceneManager::Button_NextLevelWatchAd() {
    if (_isLeaving) return;
    if (AdManager* ads = AdManager::Instance())
        ads->ShowRewardedVideoAd([this] { LoadNextLevel(); }, this);
    else
        Debug::LogWarning("There is no ad manager; the level is not skipped without its video");
}

void GameSceneManager::Button_Back() {
    if (_isLeaving || !SceneAvailable(Constants::Scene_LevelSelect)) return;
    BeginExit();
    LeaveBanner();
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
    ShowLoadingScreen();
    SceneManager::LoadScene(Constants::Scene_LevelSelect, LoadMode::Background);
}

void GameSceneManager::Button_RestartWithAd() {
    if (!BeginExit()) return;
    LeaveBanner();
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
    ReloadGameSceneSoon();
}

void GameSceneManager::Button_Restart() {
    if (!BeginExit()) return;
    LeaveBanner();
    ReloadGameSceneSoon();
}

void GameSceneManager::Button_Settings() {
    SettingsManager::Open();
}

// The log is mended from the reward's callback only: a video closed early
// mends nothing, and a reward that comes after the player left is dropped.
void GameSceneManager::Button_FixLogButton() {
    if (AdManager* ads = AdManager::Instance())
        ads->ShowRewardedVideoAd([this] { FixLog(); }, this);
    else
        Debug::LogWarning("There is no ad manager; the log is not repaired without its video");
}

void GameSceneManager::FixLog() {
    if (WoodCuttingController* wood = Controller()) wood->FixLog();
    DeactivateFixLogButton();
}

void GameSceneManager::ActivateFixLogButton() {
    if (IsGameOver()) return;
    if (_FixLogButton) _FixLogButton->SetActive(true);
}

void GameSceneManager::DeactivateFixLogButton() {
    if (_FixLogButton) _FixLogButton->SetActive(false);
}

// Whoever repaired the log (the reward or key P), the offer goes, and the
// tool in hand goes back to the tool point: left where it was, its head sits
// inside the mended wood and the next touch would cut the repair away again.
// At the tool point it is out of the wood: a finger held still there would
// otherwise keep the last cut's contact, buzzing and throwing chips.
void GameSceneManager::OnLogRepaired() {
    DeactivateFixLogButton();
    WoodCuttingController* wood = Controller();
    if (!wood || !wood->ToolInstantiatePoint) return;
    if (GameObject* held = wood->ActiveTool.Get())
        if (auto* tool = held->GetComponent<Tool>()) {
            tool->PlaceAt(wood->ToolInstantiatePoint->position());
            tool->LeaveWood();
        }
}

void GameSceneManager::StopBannerRoutine() { StopRoutine(_loadBannerRoutine); }

void GameSceneManager::LeaveBanner() {
    StopBannerRoutine();
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}

// The overlay covers the half second before the game scene loads again.
void GameSceneManager::ReloadGameSceneSoon() {
    ShowLoadingScreen();
    PersonalUtility::Delay([] { SceneManager::LoadScene(Constants::Scene_Game, LoadMode::Background); }, kReloadDelay,
                           this);
}
