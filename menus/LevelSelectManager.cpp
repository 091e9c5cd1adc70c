#include "menus/LevelSelectManager.h"

#include <vector>

#include "ads/AdManager.h"
#include "data/Constants.h"
#include "data/PersistentData.h"
#include "framework/LoadingScreen.h"
#include "menus/LevelSelectButton.h"
#include "platform/log.h"

namespace {
constexpr int kFrameRate = 60;
constexpr float kOverlaySeconds = 1.0f;

struct RowOpeningState {
    LevelSelectManager::RowOpening opening = LevelSelectManager::RowOpening::ActiveLevel;
};
}  // namespace

void LevelSelectManager::SetRowOpening(RowOpening opening) { Application::RunState<RowOpeningState>().opening = opening; }

LevelSelectManager::RowOpening LevelSelectManager::rowOpening() { return Application::RunState<RowOpeningState>().opening; }

// The banner callback is taken out of the overlay again when the scene is
// left (BeginLeaving), so it asks for a banner on this arrival alone.
void LevelSelectManager::Start() {
    Application::SetTargetFrameRate(kFrameRate);
    LoadingScreen* loading = LoadingScreen::Instance();
    if (loading)
        loading->OnCloseSingle = [] {
            if (AdManager* ads = AdManager::Instance()) ads->LoadBannerAd(BannerPosition::Bottom);
        };
    SetupButtons();
    if (loading) loading->Close();
}

void LevelSelectManager::SetupButtons() {
    Transform* container = _LevelButtonContainer.Get();
    if (!container) {
        Debug::LogError("The level select has no container for its level buttons; no level can be picked");
        return;
    }
    // (A copy of the list: the container's children are the ones destroyed.)
    for (Transform* child : std::vector<Transform*>(container->children())) Object::Destroy(child->gameObject());
    if (!_LevelSelectButtonTemplate) {
        Debug::LogError("The level select has no level button template; no level can be picked");
        return;
    }
    PersistentData* data = PersistentData::Instance();
    if (!data || !data->LevelDataHolder) {
        Debug::LogError("The level select has no level list; no level can be picked");
        return;
    }
    for (const auto& level : data->LevelDataHolder->LevelDatas) {
        if (!level) continue;
        GameObject* copy = Instantiate(_LevelSelectButtonTemplate, container);
        if (!copy) continue;
        // Named for its level, so a tap or a dump can name it.
        copy->SetName("Level" + std::to_string(level->LevelNumber));
        if (auto* button = copy->GetComponent<LevelSelectButton>()) button->SetData(level);
    }
}

bool LevelSelectManager::BeginLeaving() {
    if (_isLeaving) return false;
    _isLeaving = true;
    // The banner request set for this scene's arrival goes no further: the
    // next scene asks for its own banner, or shows none (the shelf).
    if (LoadingScreen* loading = LoadingScreen::Instance()) loading->OnCloseSingle = nullptr;
    return true;
}

void LevelSelectManager::Button_Back() {
    if (_isLeaving) return;
    if (!SceneManager::HasScene(Constants::Scene_MainMenu)) {
        // Not behind an overlay that nothing would close.
        Debug::LogError("There is no " + Constants::Scene_MainMenu + " scene in this build; the level select stays");
        return;
    }
    BeginLeaving();
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
    if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Show(kOverlaySeconds);
    SceneManager::LoadScene(Constants::Scene_MainMenu, LoadMode::Background);
}
