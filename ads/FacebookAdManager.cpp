#include "ads/FacebookAdManager.h"

#include <utility>

#include "ads/AdManager.h"
#include "ads/FrameHandoff.h"
#include "framework/InfoBox.h"
#include "platform/log.h"

namespace {

// One of the manager's callbacks, when the manager and the callback are there.
void Report(Callback AdManager::*slot) {
    // The slot is read when the event is handled, not when the ad was loaded, so callbacks
    // registered in between are the ones that run. Without a manager the event is dropped.
    if (AdManager* manager = AdManager::Instance()) Invoke(manager->*slot);
}

// A regular close: the ad that closed is released, and the fields forget it
// only if they still hold that ad (a newer load may have replaced it).
template <class Ad>
void DisposeClosed(const std::shared_ptr<Ad>& closed, std::shared_ptr<Ad>& field, std::shared_ptr<Ad>& shown) {
    if (!closed) return;
    closed->Dispose();
    if (field == closed) field.reset();
    if (shown == closed) shown.reset();
}

// Whether a notice of the ad `weak` is about the ad in `field`: an ad that a
// newer load replaced (and that may be gone) never is, even once the field
// is empty.
template <class Ad>
bool IsCurrent(const std::weak_ptr<Ad>& weak, const std::shared_ptr<Ad>& field) {
    const std::shared_ptr<Ad> ad = weak.lock();
    return ad && ad == field;
}

}  // namespace

void FacebookAdManager::LoadInterstitial() {
    // A new load: the earlier ad, loaded or not, is no longer the one to show.
    IsInterstitialLoaded = false;
    auto ad = PlacementAds::Interstitial::Create(kPlacementId);
    const FrameHandoff<FacebookAdManager> on = Handoff();
    ad->Register(*gameObject());
    interstitialAd = ad;
    // The handlers know their ad weakly; the ad holds the handlers.
    std::weak_ptr<PlacementAds::Interstitial> weak = ad;
    PlacementAds::Interstitial::Handlers handlers;
    handlers.didLoad = on.Handler<>([weak](FacebookAdManager& c) {
        Report(&AdManager::OnInterstitialAdLoaded);
        if (IsCurrent(weak, c.interstitialAd)) c.IsInterstitialLoaded = true;
    });
    handlers.didFailWithError =
        on.Handler<const std::string&>([](FacebookAdManager&) { Report(&AdManager::OnInterstitialAdFailedToLoad); });
    handlers.willLogImpression = on.Handler<>([](FacebookAdManager&) { Report(&AdManager::OnInterstitialAdShow); });
    handlers.didClick = on.Handler<>([](FacebookAdManager&) { Debug::Log("Interstitial ad clicked."); });
    handlers.didClose = [on, weak] {
        // Alive: the ad on screen is held until its close has been handled.
        std::shared_ptr<PlacementAds::Interstitial> closed = weak.lock();
        on.Post([closed](FacebookAdManager& c) {
            c.didClose = true;
            Report(&AdManager::OnIntersititalAdClose);
            DisposeClosed(closed, c.interstitialAd, c.shownInterstitial_);
        });
    };
    handlers.activityDestroyed = on.Handler<>([](FacebookAdManager& c) {
        if (!c.didClose) Report(&AdManager::OnIntersititalAdClose);
    });
    ad->SetHandlers(std::move(handlers));
    ad->Load();
}

void FacebookAdManager::ShowInterstitial() {
    if (!IsInterstitialLoaded) {
        Debug::Log("Interstitial Ad not loaded!");
        return;
    }
    interstitialAd->Show();
    shownInterstitial_ = interstitialAd;
    IsInterstitialLoaded = false;
}

void FacebookAdManager::LoadBanner() {
    if (adView) adView->Dispose();
    adView = PlacementAds::Banner::Create(kPlacementId, PlacementAds::BannerSize::Height50);
    const FrameHandoff<FacebookAdManager> on = Handoff();
    adView->Register(*gameObject());
    std::weak_ptr<PlacementAds::Banner> weak = adView;
    PlacementAds::Banner::Handlers handlers;
    handlers.didLoad = on.Handler<>([weak](FacebookAdManager& c) {
        Debug::Log("Banner loaded.");
        // lock() gives null for a banner that is gone, so the field is tested before the
        // comparison; two nulls would otherwise match and be dereferenced.
        if (c.adView && c.adView == weak.lock()) c.adView->Show(PlacementAds::ScreenPosition::Bottom);
    });
    handlers.didFailWithError = [on](const std::string& error) {
        // The text is copied into the body, which runs later, when the SDK's reference may no
        // longer be valid.
        on.Post([error](FacebookAdManager&) { Debug::Log("Banner failed to load with error: " + error); });
    };
    handlers.willLogImpression = on.Handler<>([](FacebookAdManager&) { Debug::Log("Banner logged impression."); });
    handlers.didClick = on.Handler<>([](FacebookAdManager&) { Debug::Log("Banner clicked."); });
    adView->SetHandlers(std::move(handlers));
    adView->Load();
}

void FacebookAdManager::LoadRewardedVideo() {
    IsRewardedLoaded = false;
    auto ad = PlacementAds::RewardedVideo::Create(kPlacementId);
    const FrameHandoff<FacebookAdManager> on = Handoff();
    ad->Register(*gameObject());
    rewardedVideoAd = ad;
    std::weak_ptr<PlacementAds::RewardedVideo> weak = ad;
    PlacementAds::RewardedVideo::Handlers handlers;
    handlers.didLoad = on.Handler<>([weak](FacebookAdManager& c) {
        Report(&AdManager::OnRewardedAdLoaded);
        if (IsCurrent(weak, c.rewardedVideoAd)) c.IsRewardedLoaded = true;
    });
    handlers.didFailWithError =
        on.Handler<const std::string&>([](FacebookAdManager&) { Report(&AdManager::OnRewardedAdFailedToLoad); });
    handlers.willLogImpression = on.Handler<>([](FacebookAdManager&) { Report(&AdManager::OnRewardedAdShow); });
    handlers.didClick = on.Handler<>([](FacebookAdManager&) { Debug::Log("RewardedVideo ad clicked."); });
    handlers.didClose = [on, weak] {
        std::shared_ptr<PlacementAds::RewardedVideo> closed = weak.lock();
        on.Post([closed](FacebookAdManager& c) {
            c.didClose = true;
            Report(&AdManager::OnRewardedAdClose);
            DisposeClosed(closed, c.rewardedVideoAd, c.shownRewardedVideo_);
        });
    };
    handlers.activityDestroyed = on.Handler<>([](FacebookAdManager& c) {
        if (!c.didClose) Report(&AdManager::OnRewardedAdClose);
    });
    // The reward runs the manager's stored callback on its next frame step,
    // the same way as the first network's.
    handlers.didSucceed = on.Handler<>([](FacebookAdManager&) {
        if (AdManager* manager = AdManager::Instance()) manager->ExecuteReward();
    });
    ad->SetHandlers(std::move(handlers));
    ad->Load();
}

void FacebookAdManager::ShowRewardedVideo() {
    if (!IsRewardedLoaded) {
        if (InfoBox* box = InfoBox::Instance())
            box->Show("Failed to show ad. Try again later.");
        else
            Debug::LogWarning("Failed to show ad. Try again later. (no message box in this scene)");
        return;
    }
    rewardedVideoAd->Show();
    shownRewardedVideo_ = rewardedVideoAd;
    IsRewardedLoaded = false;
}

void FacebookAdManager::OnDestroy() {
    // The handlers' copies of the handoff share this one flag, so a single store stops them all.
    // Bodies already queued are stopped separately, by the owner check in FrameHandoff::Post.
    listening_->store(false);
    PersistentSingleton<FacebookAdManager>::OnDestroy();
}
