#pragma once
// The second ad network (platform/ads.h, PlacementAds): load and show an
// interstitial, a banner and a rewarded video under the placeholder
// placement "YOUR_PLACEMENT_ID", reporting into AdManager::Instance()'s
// callbacks. A persistent singleton of its own; no screen calls it yet.
//
// As with the first network, every handler only hands its body (callbacks,
// flags, dispose, log lines) to the frame thread, and the reward crosses
// through the manager's reward flag like the first network's.

#include <memory>
#include <string>

#include "ads/FrameHandoff.h"
#include "framework/PersistentSingleton.h"
#include "platform/ads.h"

class FacebookAdManager : public PersistentSingleton<FacebookAdManager> {
public:
    static constexpr const char* kPlacementId = "YOUR_PLACEMENT_ID";

    void LoadInterstitial();
    void ShowInterstitial();
    void LoadBanner();
    void LoadRewardedVideo();
    void ShowRewardedVideo();

    std::shared_ptr<PlacementAds::Interstitial> interstitialAd;
    // An interstitial has loaded and has not been shown since.
    bool IsInterstitialLoaded = false;
    // An ad of this component has reported its regular close.
    bool didClose = false;
    std::shared_ptr<PlacementAds::Banner> adView;
    std::shared_ptr<PlacementAds::RewardedVideo> rewardedVideoAd;
    bool IsRewardedLoaded = false;

protected:
    // Late notifications of a component that is gone are not handed over.
    void OnDestroy() override;

private:
    // The ad last shown, kept until its close is handled so that it is
    // disposed then, even after a newer load has replaced the public field.
    std::shared_ptr<PlacementAds::Interstitial> shownInterstitial_;
    std::shared_ptr<PlacementAds::RewardedVideo> shownRewardedVideo_;

    FrameHandoff<FacebookAdManager>::Listening listening_ = FrameHandoff<FacebookAdManager>::Open();
    FrameHandoff<FacebookAdManager> Handoff() { return FrameHandoff<FacebookAdManager>(this, listening_); }
};
