#include "level/LevelCompletePanel.h"

#include <algorithm>
#include <string>

#include "ads/AdManager.h"
#include "carving/WoodCuttingController.h"
#include "data/GameSettings.h"
#include "data/PersistentData.h"
#include "framework/PersonalUtility.h"
#include "level/CoinEffect.h"
#include "level/GameSceneManager.h"
#include "level/MatchPercentage.h"
#include "menus/Star.h"
#include "menus/Shop.h"
#include "platform/log.h"
#include "platform/time.h"
#include "tools/Tool.h"

namespace {

void SetActive(const Ref<GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

void LevelCompletePanel::OnEnable() {
    SetActive(_MainUIObject, false);
    SetActive(_NextLevelButtons, false);
    SetActive(_RestartLevelButtons, false);
    StopAllRoutines();
    RecordResult();
    SetActive(TripleCoinsControl, !tripled_);
    StartRoutine(PercentageFill());
    if (Tool* tool = FindObjectOfType<Tool>()) Object::Destroy(tool->gameObject());
}

// The result belongs to the moment the level ends, not to the end of the
// count-up: a player who leaves while the panel counts (Back and Restart
// stay live over it), or a phone that kills the app then, keeps the pass.
// So the stars, the unlock with its save, the coins and the shelf piece are
// all recorded here, once; the sequence that follows only shows them.
void LevelCompletePanel::RecordResult() {
    if (resultRecorded_) return;
    resultRecorded_ = true;
    float share = 0.0f;
    if (MatchShare)
        share = MatchShare();
    else if (WoodCuttingController* controller = WoodCuttingController::Instance())
        share = controller->CalculateEasierPercentage();
    _percentageScore = static_cast<float>(MatchPercentage::FromShare(share));
    if (!Passed()) return;
    AssignStars();
    UnlockNextLevel();
    const int reward = GameSettings::CoinReward[static_cast<std::size_t>(stars() - 1)];
    _coinsReceived = reward;
    AssignCoinReward(reward);
    burstOwed_ = true;
    tripleOffered_ = true;
    OnPassed.Invoke();
}

Routine LevelCompletePanel::PercentageFill() {
    if (_LogAnimator) {
        _LogAnimator->SetEnabled(true);
        _LogAnimator->SetTrigger("FinishAnim");
    }
    const float p = _percentageScore;
    float fill = 0.0f;
    do {
        ShowPercentage(MatchPercentage::RoundHalfToEven(p * std::clamp(fill, 0.0f, 1.0f)));
        fill += Time::DeltaTime() * _PercentageFillSpeed;
        co_await NextFrame();
    } while (fill <= 1.0f);
    ShowPercentage(static_cast<int>(p));
    if (Passed() && _Fireworks) _Fireworks->Play();
    StartRoutine(StarFill());
}

Routine LevelCompletePanel::StarFill() {
    const int starCount = stars();
    for (const Ref<Star>& star : _Stars)
        if (star) star->gameObject()->SetActive(false);
    // The reward went into the balance at the end of the level; the burst
    // flies it into the coin counter with the first star, once.
    if (starCount > 0 && burstOwed_) {
        burstOwed_ = false;
        if (_CoinEffect) _CoinEffect->InitPaidCoins(_coinsReceived);
    }
    for (int i = 0; i < static_cast<int>(_Stars.size()); ++i) {
        if (Star* star = _Stars[static_cast<std::size_t>(i)].Get()) {
            if (i < starCount)
                star->EnableStar();
            else
                star->DisableStar();
            star->gameObject()->SetActive(true);
        }
        co_await WaitForSeconds{_StarPopupDelay};
    }
    SetActiveButton();
}

int LevelCompletePanel::stars() const { return MatchPercentage::StarsFor(_percentageScore); }

bool LevelCompletePanel::Passed() const {
    // A score equal to the first star's percentage does not pass.
    return _percentageScore > static_cast<float>(GameSettings::StarPercentage[0]);
}

void LevelCompletePanel::ShowPercentage(int percent) {
    if (_PercentageTextObj) _PercentageTextObj->SetText(std::to_string(percent) + "%");
}

void LevelCompletePanel::UnlockNextLevel() {
    if (GameSceneManager* manager = GameSceneManager::Instance())
        manager->UnlockNextLevel();
    else
        Debug::Log("LevelCompletePanel: no game scene manager; the next level stays locked");
}

void LevelCompletePanel::AssignStars() {
    PersistentData* data = PersistentData::Instance();
    if (!data || !data->ActiveLevelData) {
        Debug::Log("LevelCompletePanel: no active level; its stars are not recorded");
        return;
    }
    data->ActiveLevelData->Stars = stars();
}

void LevelCompletePanel::AssignCoinReward(int count) { Shop::AddCoins(count); }

void LevelCompletePanel::SetActiveButton() {
    if (Passed()) {
        // Hidden before its group appears, the button comes up one second after the rest.
        SetActive(_NextLevelButton, false);
        PersonalUtility::Delay([this] { SetActive(_NextLevelButton, true); }, 1.0f, this);
        SetActive(_NextLevelButtons, true);
        SetActive(_RestartLevelButtons, false);
    } else {
        SetActive(_RestartLevelButton, false);
        PersonalUtility::Delay([this] { SetActive(_RestartLevelButton, true); }, 1.0f, this);
        SetActive(_NextLevelButtons, false);
        SetActive(_RestartLevelButtons, true);
    }
}

void LevelCompletePanel::Button_Get3XCoins() {
    // A failed play, or one already tripled, has nothing to triple.
    if (!tripleOffered_) return;
    if (AdManager* ads = AdManager::Instance())
        ads->ShowRewardedVideoAd([this] { Reward3XCoins(); }, this);
    else
        Debug::Log("LevelCompletePanel: no ad manager; the coins are not tripled");
}

void LevelCompletePanel::Reward3XCoins() {
    // Each pass pays its triple once: a second reward (another video watched
    // through before the control hid) pays nothing.
    if (!tripleOffered_) return;
    tripleOffered_ = false;
    tripled_ = true;
    // Stored at once, as the first payment is, so an app killed while the
    // coins fly keeps them; the burst then counts the label up to it with
    // the same coins and sound (it holds the label against the refresh).
    const int extra = _coinsReceived * 2;
    AssignCoinReward(extra);
    SetActive(TripleCoinsControl, false);
    if (_CoinEffect) _CoinEffect->InitPaidCoins(extra);
    Shop::UpdateCoinTexts();
}
