#include "ads/GoogleAdManager.h"

#include <string>
#include <utility>

#include "platform/log.h"

void GoogleAdManager::ReportMissingUnit(const char* kind, Callback AdManager::*failed) {
    Debug::LogWarning(std::string("No AdMob ") + kind + " unit identifier for this platform; no " + kind +
                      " is loaded");
    // Posted instead of called directly, so the callback does not run inside the caller's own load
    // request.
    Handoff().Post([failed](GoogleAdManager& m) { Invoke(m.*failed); });
}

bool GoogleAdManager::Initialize() {
    if (!AdManager::Initialize()) return false;
    if (!_AdUnitsConfigured) {
        Debug::LogWarning("The ad manager has no ad unit table; ads stay off");
        // Still true: the manager is bound and usable as a component, while Initialized stays
        // false and load and show requests are dropped.
        return true;
    }
    // Set before the SDK call so that requests made right after this method returns are accepted;
    // the completion handler sets the same value again.
    Initialized = true;
    const FrameHandoff<GoogleAdManager> on = Handoff();
    AdKit::Initialize(on.Handler<const AdKit::InitResult&>([](GoogleAdManager& m) { m.Initialized = true; }));
    return true;
}

AdKit::ScreenEdge GoogleAdManager::ConvertBannerPosition(BannerPosition bannerPosition) {
    return bannerPosition == BannerPosition::Bottom ? AdKit::ScreenEdge::Bottom : AdKit::ScreenEdge::Top;
}

bool GoogleAdManager::IsInterstitialLoaded() { return _interstitialAd && _interstitialAd->IsLoaded(); }

float GoogleAdManager::BannerHeight(BannerPosition edge) const {
    // With a banner at the bottom, asking for Top gives 0 and asking for Bottom gives its height.
    if (!_bannerView || _bannerView->Edge() != ConvertBannerPosition(edge)) return 0.0f;
    return _bannerView->Height();
}

// The first request creates the view at its edge; later ones refresh its
// content where it is, until it is hidden.
void GoogleAdManager::Implementation_LoadBannerAd(BannerPosition adPosition) {
    // While a view exists, adPosition and the unit identifier are not looked at: asking for Top
    // with a banner at Bottom reloads the one at Bottom. Moving it takes a HideBannerAd first.
    if (!_bannerView) {
        auto unit = GetUnitID(AdProvider::AdMob, AdUnitType::Banner);
        if (!unit) {
            Debug::LogWarning("No AdMob banner unit identifier for this platform; no banner is shown");
            return;
        }
        _bannerView = AdKit::Banner::Create(unit, AdKit::BannerSize::Standard, ConvertBannerPosition(adPosition));
    }
    _bannerView->Load(AdKit::DefaultRequest());
    _bannerView->Show();
}

void GoogleAdManager::Implementation_HideBannerAd() {
    // HideBannerAd does not check Initialized and may be called repeatedly, so having no view is a
    // normal case here.
    if (!_bannerView) return;
    _bannerView->Destroy();
    _bannerView.reset();
}

void GoogleAdManager::Implementation_DestroyAds() { Implementation_HideBannerAd(); }

void GoogleAdManager::Implementation_LoadInterstitialAd() {
    auto unit = GetUnitID(AdProvider::AdMob, AdUnitType::Interstitial);
    if (!unit) {
        // Drops the earlier ad as well, so IsInterstitialLoaded answers false after a failed
        // request.
        _interstitialAd.reset();
        ReportMissingUnit("interstitial", &GoogleAdManager::OnInterstitialAdFailedToLoad);
        return;
    }
    _interstitialAd = AdKit::Interstitial::Create(unit);
    const FrameHandoff<GoogleAdManager> on = Handoff();
    AdKit::Interstitial::Handlers handlers;
    handlers.loaded = on.Handler<>([](GoogleAdManager& m) { Invoke(m.OnInterstitialAdLoaded); });
    handlers.failedToLoad =
        on.Handler<const AdKit::LoadError&>([](GoogleAdManager& m) { Invoke(m.OnInterstitialAdFailedToLoad); });
    // The pacing counter's reset travels inside this wrapper.
    handlers.opened = on.Handler<>([](GoogleAdManager& m) { Invoke(m.OnInterstitialAdShow); });
    handlers.closed = on.Handler<>([](GoogleAdManager& m) {
        Invoke(m.OnIntersititalAdClose);
        // Clears the slots after the close callback has returned, so events for the next ad have
        // to be registered after that. The opened slot still receives a wrapper, so the pacing
        // counter is reset even with no callbacks set.
        m.SetInterstitialEvents(nullptr, nullptr, nullptr, nullptr);
    });
    _interstitialAd->SetHandlers(std::move(handlers));
    _interstitialAd->Load(AdKit::DefaultRequest());
}

// A new interstitial starts loading at once, shown or not, and replaces the
// field while the shown one is still on screen.
void GoogleAdManager::Implementation_ShowInterstitialAd() {
    // Show has to come before the load, which replaces the field: in the other order the ready ad
    // would be dropped and the new one would not be loaded yet.
    if (_interstitialAd && _interstitialAd->IsLoaded()) _interstitialAd->Show();
    if (Initialized) Implementation_LoadInterstitialAd();
}

// A video that is ready, or one still loading, is kept: every arrival at a
// screen and every show request with nothing ready asks for a load, and a
// fresh load would throw the ready video away or start the wait over.
void GoogleAdManager::Implementation_LoadRewardedVideoAd() {
    if (_rewardedAd && (_rewardedAd->IsLoaded() || _rewardedLoading)) return;
    auto unit = GetUnitID(AdProvider::AdMob, AdUnitType::RewardedVideo);
    if (!unit) {
        _rewardedAd.reset();
        ReportMissingUnit("rewarded video", &GoogleAdManager::OnRewardedAdFailedToLoad);
        return;
    }
    _rewardedAd = AdKit::Rewarded::Create(unit);
    _rewardedLoading = true;
    const std::uint64_t load = ++_rewardedLoads;
    const FrameHandoff<GoogleAdManager> on = Handoff();
    AdKit::Rewarded::Handlers handlers;
    handlers.loaded = on.Handler<>([load](GoogleAdManager& m) {
        if (load == m._rewardedLoads) m._rewardedLoading = false;
        Invoke(m.OnRewardedAdLoaded);
    });
    handlers.failedToLoad = on.Handler<const AdKit::LoadError&>([load](GoogleAdManager& m) {
        if (load == m._rewardedLoads) m._rewardedLoading = false;
        Invoke(m.OnRewardedAdFailedToLoad);
    });
    handlers.opened = on.Handler<>([](GoogleAdManager& m) { Invoke(m.OnRewardedAdShow); });
    handlers.failedToShow =
        on.Handler<const AdKit::LoadError&>([](GoogleAdManager& m) { Invoke(m.OnRewardedAdFailedToLoad); });
    handlers.rewardEarned = on.Handler<const AdKit::EarnedReward&>([](GoogleAdManager& m) { m.ExecuteReward(); });
    handlers.closed = on.Handler<>([](GoogleAdManager& m) {
        Invoke(m.OnRewardedAdClose);
        m.SetRewardedEvents(nullptr, nullptr, nullptr, nullptr);
    });
    _rewardedAd->SetHandlers(std::move(handlers));
    _rewardedAd->Load(AdKit::DefaultRequest());
}

bool GoogleAdManager::IsRewardedVideoLoaded() { return _rewardedAd && _rewardedAd->IsLoaded(); }

// The next video starts loading as soon as a shown one goes on screen; with
// nothing ready, a load already under way goes on.
void GoogleAdManager::Implementation_ShowRewadedVideoAd() {
    if (IsRewardedVideoLoaded()) {
        // Its load is over, even if the notice has not reached this frame yet.
        _rewardedLoading = false;
        _rewardedAd->Show();
    }
    LoadRewardedVideoAd();
}

void GoogleAdManager::OnDestroy() {
    // Closed before the base class tears down, so SDK threads stop posting to a queue that may be
    // shutting down.
    listening_->store(false);
    AdManager::OnDestroy();
}
