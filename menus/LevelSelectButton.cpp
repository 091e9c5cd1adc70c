#include "menus/LevelSelectButton.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "data/Constants.h"
#include "data/LevelData.h"
#include "data/PersistentData.h"
#include "framework/LoadingScreen.h"
#include "menus/LevelSelectManager.h"
#include "menus/Star.h"

namespace {
constexpr int kMaxStars = 3;
constexpr float kOverlaySeconds = 1.0f;
}  // namespace

void LevelSelectButton::SetData(std::shared_ptr<LevelData> levelData) {
    _levelData = std::move(levelData);
    if (!_levelData) return;
    if (_ShapeImage) _ShapeImage->sprite = _levelData->ShapeSprite;
    if (_LevelNumberText) _LevelNumberText->SetText(std::to_string(_levelData->LevelNumber));
    // Every screen shares the record: from here on the level holds 3.
    if (_levelData->Stars > kMaxStars) _levelData->Stars = kMaxStars;
    // Cleared first, so that a button given a second level keeps no star of the first.
    for (const Ref<Star>& star : _Stars)
        if (star) star->DisableStar();
    // Bounded by the list as well as by the record: 3 stars with two entries in _Stars light two,
    // and a negative count lights none.
    const int earned = std::min(_levelData->Stars, static_cast<int>(_Stars.size()));
    for (int i = 0; i < earned; ++i)
        if (Star* star = _Stars[static_cast<std::size_t>(i)].Get()) star->EnableStar();
}

void LevelSelectButton::Start() {
    if (!_levelData) return;
    const bool locked = _levelData->Locked;
    if (_LockImageObj) _LockImageObj->SetActive(locked);
    for (const Ref<Star>& star : _Stars)
        if (star) star->gameObject()->SetActive(!locked);
    // A locked card still says which level it is.
    if (_LevelNumberText) _LevelNumberText->gameObject()->SetActive(true);
}

void LevelSelectButton::OnTap() {
    if (!_levelData || _levelData->Locked) return;
    LoadLevel();
}

void LevelSelectButton::LoadLevel() {
    // Two quick taps (on this level or two of them) would queue two loads
    // and the second would decide the level played: the first one wins.
    if (LevelSelectManager* manager = LevelSelectManager::Instance()) {
        if (!manager->BeginLeaving()) return;
    } else if (_loading) {
        return;
    }
    _loading = true;
    if (AdManager* ads = AdManager::Instance()) {
        ads->HideBannerAd();
        ads->ShowInterstitialAd();
    }
    if (PersistentData* data = PersistentData::Instance()) data->ActiveLevelData = _levelData;
    // Back from the game scene, the row opens on the level played.
    LevelSelectManager::SetRowOpening(LevelSelectManager::RowOpening::ActiveLevel);
    if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Show(kOverlaySeconds);
    SceneManager::LoadScene(Constants::Scene_Game, LoadMode::Background);
}
