#pragma once
// The ad manager bound as AdManager::Instance(): the first ad network's SDK
// (platform/ads.h, AdKit) behind AdManager's operations, with the AdMob
// unit identifiers.
//
// The SDK notifies on its own threads. Each handler here does nothing there
// but hand its whole body to the frame thread's queue, where it runs in
// arrival order and only while this manager lives; so every callback, the
// re-wiring after a close, the pacing reset and Initialized are touched on
// the frame thread alone.

#include <cstdint>
#include <functional>
#include <memory>

#include "ads/AdManager.h"
#include "ads/FrameHandoff.h"
#include "platform/ads.h"

class GoogleAdManager : public AdManager {
public:
    // Binds this manager (or removes a duplicate, which then starts
    // nothing), then starts the SDK. Requests are taken at once, without
    // waiting for the SDK to finish starting. Without an ad unit table, ads
    // stay off.
    bool Initialize() override;

    static AdKit::ScreenEdge ConvertBannerPosition(BannerPosition bannerPosition);
    bool IsInterstitialLoaded() override;
    bool IsRewardedVideoLoaded() override;
    float BannerHeight(BannerPosition edge) const override;

    // The banner view while one exists (tests and the layout read it).
    const std::shared_ptr<AdKit::Banner>& bannerView() const { return _bannerView; }

protected:
    void Implementation_LoadBannerAd(BannerPosition adPosition) override;
    void Implementation_HideBannerAd() override;
    void Implementation_LoadInterstitialAd() override;
    void Implementation_ShowInterstitialAd() override;
    void Implementation_LoadRewardedVideoAd() override;
    void Implementation_ShowRewadedVideoAd() override;
    void Implementation_DestroyAds() override;
    // Late notifications of a manager that is gone are not handed over.
    void OnDestroy() override;

private:
    FrameHandoff<GoogleAdManager>::Listening listening_ = FrameHandoff<GoogleAdManager>::Open();
    FrameHandoff<GoogleAdManager> Handoff() { return FrameHandoff<GoogleAdManager>(this, listening_); }
    // No unit identifier for this kind of ad: nothing is created, and the
    // failure reaches `failed` on the frame thread as a failed load would.
    void ReportMissingUnit(const char* kind, Callback AdManager::*failed);

    std::shared_ptr<AdKit::Banner> _bannerView;
    std::shared_ptr<AdKit::Interstitial> _interstitialAd;
    std::shared_ptr<AdKit::Rewarded> _rewardedAd;
    // The current video's load is under way: asked for, and neither loaded,
    // failed nor shown yet. `_rewardedLoads` tells the current video's
    // notifications from those of videos it replaced.
    bool _rewardedLoading = false;
    std::uint64_t _rewardedLoads = 0;
};
