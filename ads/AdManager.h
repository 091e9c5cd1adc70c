#pragma once
// The one component every screen asks for advertising: banners, interstitials
// between screens and rewarded videos that pay for extras. It holds the unit
// identifiers, the interstitial pacing, the ad-event callbacks and the
// hand-over of a reward to the frame thread; a network adapter derived from
// it (GoogleAdManager) talks to the SDK.
//
// Every public operation and every callback runs on the frame thread. An
// adapter hands each SDK notification to the frame thread (FrameThread's
// queue) before any of its work runs, so the callbacks below are read and
// replaced on one thread only. ExecuteReward alone may be called from any
// thread.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/BannerPosition.h"
#include "framework/PersistentSingleton.h"
#include "platform/device.h"
#include "platform/event.h"
#include "platform/routine.h"

class FacebookAdManager;

class AdManager : public PersistentSingleton<AdManager> {
public:
    enum class AdProvider { AdMob = 0, OtherNetwork = 1, Facebook = 2 };
    enum class AdUnitType { Banner = 0, Interstitial = 1, RewardedVideo = 2 };

    // A network's unit identifier on one platform.
    struct UnitID {
        RuntimePlatform Platform = RuntimePlatform::Android;
        std::string ID;
    };
    // One kind of unit: its identifiers by platform, and the one used in test mode.
    struct AdUnitData {
        AdManager::AdUnitType AdUnitType = AdManager::AdUnitType::Banner;
        std::vector<UnitID> UnitIDs;
        std::string TestingUnitID;
    };
    struct AdProviderData {
        AdManager::AdProvider AdProvider = AdManager::AdProvider::AdMob;
        std::vector<AdUnitData> AdUnits;
    };

    // The reward callback of the latest rewarded-video request.
    Callback OnRewardedVideoReward;
    // Scene data: unit identifiers by provider, unit type and platform, and
    // whether the testing identifiers are handed out instead.
    std::vector<AdProviderData> _AdProviderUnits;
    bool _TestMode = false;
    // Whether that table was read; without it the adapter leaves ads off.
    bool _AdUnitsConfigured = false;
    // The adapter is set up; while false, requests are dropped.
    bool Initialized = false;

    void LoadBannerAd(BannerPosition adPosition);
    // Reaches the adapter whether or not it is initialised.
    void HideBannerAd();
    void LoadInterstitialAd();
    // Shows an interstitial when the pacing counter allows; see the .cpp.
    void ShowInterstitialAd();
    void LoadRewardedVideoAd();
    // What the player is told when a rewarded video is asked for and none is ready.
    static constexpr const char* kNoVideoMessage = "No video available right now.";
    // Stores the callback (replacing any earlier one) and asks the adapter
    // to show. Not initialised: the player is told "Problem with ad
    // provider." and the callback is dropped. No video ready: the player is
    // told kNoVideoMessage. With an owner, a reward that arrives after the
    // owner is gone (the player left the screen) is skipped.
    void ShowRewardedVideoAd(Callback onRewardReceived, const Component* owner = nullptr);
    void DestroyAds();
    // Absent callbacks clear their slot. The opened slot always gets a
    // wrapper that also resets the pacing counter.
    void SetInterstitialEvents(Callback onAdLoaded, Callback onAdFailedToLoad, Callback onAdShow, Callback onAdClosed);
    void SetRewardedEvents(Callback onAdLoaded, Callback onAdFailedToLoad, Callback onAdShow, Callback onAdClosed);
    // A banner request now and every `seconds` of game time after, without
    // end. Not started here: the caller starts it on one of its own
    // components and stops it when it leaves; it also ends with this manager.
    Routine LoadBannerEverySeconds(float seconds, BannerPosition bannerPosition);

    Callback OnInterstitialAdLoaded;
    Callback OnInterstitialAdFailedToLoad;
    Callback OnInterstitialAdShow;
    Callback OnIntersititalAdClose;
    Callback OnRewardedAdLoaded;
    Callback OnRewardedAdFailedToLoad;
    Callback OnRewardedAdShow;
    Callback OnRewardedAdClose;

    // Whether an interstitial is ready to show.
    virtual bool IsInterstitialLoaded() = 0;
    // Whether a rewarded video is ready to show.
    virtual bool IsRewardedVideoLoaded() = 0;
    // How much of the screen's edge the banner takes there, in screen
    // pixels; 0 while there is no banner at that edge. Layouts leave room.
    virtual float BannerHeight(BannerPosition edge) const = 0;

    // What the pacing has left and whether a reward waits; tests read them.
    int32_t interstitialShowCounter() const { return _interstitialShowCounter.load(); }
    bool rewardPending() const { return _executeReward.load(); }

protected:
    friend class FacebookAdManager;

    virtual void Implementation_LoadBannerAd(BannerPosition adPosition) = 0;
    virtual void Implementation_HideBannerAd() = 0;
    virtual void Implementation_LoadInterstitialAd() = 0;
    virtual void Implementation_ShowInterstitialAd() = 0;
    virtual void Implementation_LoadRewardedVideoAd() = 0;
    virtual void Implementation_ShowRewadedVideoAd() = 0;
    virtual void Implementation_DestroyAds() = 0;

    // The unit identifier for this provider and unit type on the running
    // platform (the testing one in test mode), or absent when none is configured.
    std::optional<std::string> GetUnitID(AdProvider adProvider, AdUnitType adUnitType) const;
    // A reward has been earned; the next frame step runs the stored callback. Any thread.
    void ExecuteReward() { _executeReward.store(true); }

    // Runs a reported reward: the flag and the callback are taken in one
    // step, then the callback runs, once.
    void Update() override;

private:
    std::atomic<bool> _executeReward{false};
    std::atomic<int32_t> _interstitialShowCounter{0};
    // The value the counter takes each time an interstitial opens.
    static constexpr int32_t _interstitialShowCounterInitialCount = 0;
};
