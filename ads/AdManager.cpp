#include "ads/AdManager.h"

#include <utility>

#include "framework/InfoBox.h"
#include "platform/log.h"

void AdManager::LoadBannerAd(BannerPosition adPosition) {
    if (Initialized) Implementation_LoadBannerAd(adPosition);
}

void AdManager::HideBannerAd() { Implementation_HideBannerAd(); }

void AdManager::LoadInterstitialAd() {
    if (Initialized) Implementation_LoadInterstitialAd();
}

// With the counter at 0 (it starts there and every opened interstitial puts
// it back to 0) every request asks the adapter to show. Above 0, a request
// is passed over, preloading an interstitial if none is ready. The counter
// is reset when one actually opens, not here.
void AdManager::ShowInterstitialAd() {
    if (!Initialized) return;
    if (_interstitialShowCounter.load() <= 0) {
        Implementation_ShowInterstitialAd();
        return;
    }
    if (!IsInterstitialLoaded()) LoadInterstitialAd();
    _interstitialShowCounter.fetch_sub(1);
}

void AdManager::LoadRewardedVideoAd() {
    if (Initialized)
        Implementation_LoadRewardedVideoAd();
    else
        Debug::LogError("Loading ad when not initialized");
}

namespace {

// A message the player must see, in the message popup.
void Tell(const std::string& message) {
    if (InfoBox* box = InfoBox::Instance())
        box->Show(message);
    else
        Debug::LogWarning(message + " (no message box in this scene)");
}

}  // namespace

void AdManager::ShowRewardedVideoAd(Callback onRewardReceived, const Component* owner) {
    if (!Initialized) {
        Tell("Problem with ad provider.");
        return;
    }
    if (owner && onRewardReceived) {
        // The reward may come after the player has left the screen that asked.
        Ref<const Component> alive(owner);
        onRewardReceived = [alive, action = std::move(onRewardReceived)] {
            if (alive) action();
        };
    }
    OnRewardedVideoReward = std::move(onRewardReceived);
    // No fill, a failed load or one still under way: the tap gets an answer.
    // The adapter still starts a load if none is under way.
    if (!IsRewardedVideoLoaded()) Tell(kNoVideoMessage);
    Implementation_ShowRewadedVideoAd();
}

void AdManager::DestroyAds() { Implementation_DestroyAds(); }

void AdManager::SetInterstitialEvents(Callback onAdLoaded, Callback onAdFailedToLoad, Callback onAdShow,
                                      Callback onAdClosed) {
    OnIntersititalAdClose = std::move(onAdClosed);
    OnInterstitialAdLoaded = std::move(onAdLoaded);
    OnInterstitialAdFailedToLoad = std::move(onAdFailedToLoad);
    // The manager outlives every notification it gets (adapters drop theirs
    // once it is gone), so the wrapper may hold it directly.
    OnInterstitialAdShow = [this, onAdShow = std::move(onAdShow)] {
        Invoke(onAdShow);
        _interstitialShowCounter.store(_interstitialShowCounterInitialCount);
    };
}

void AdManager::SetRewardedEvents(Callback onAdLoaded, Callback onAdFailedToLoad, Callback onAdShow,
                                  Callback onAdClosed) {
    OnRewardedAdLoaded = std::move(onAdLoaded);
    OnRewardedAdFailedToLoad = std::move(onAdFailedToLoad);
    OnRewardedAdShow = std::move(onAdShow);
    OnRewardedAdClose = std::move(onAdClosed);
}

Routine AdManager::LoadBannerEverySeconds(float seconds, BannerPosition bannerPosition) {
    while (true) {
        if (Initialized) Implementation_LoadBannerAd(bannerPosition);
        co_await WaitForSeconds{seconds};
    }
}

std::optional<std::string> AdManager::GetUnitID(AdProvider adProvider, AdUnitType adUnitType) const {
    for (const AdProviderData& provider : _AdProviderUnits) {
        if (provider.AdProvider != adProvider) continue;
        for (const AdUnitData& unit : provider.AdUnits) {
            if (unit.AdUnitType != adUnitType) continue;
            if (_TestMode) return unit.TestingUnitID;
            for (const UnitID& id : unit.UnitIDs)
                if (id.Platform == Application::platform()) return id.ID;
            return std::nullopt;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The flag and the callback are taken together before the call: a callback
// that throws, or a later report with no new request, cannot run it again,
// and a request made inside the callback keeps its own callback.
void AdManager::Update() {
    if (!_executeReward.exchange(false)) return;
    Callback reward = std::exchange(OnRewardedVideoReward, nullptr);
    Invoke(reward);
}
