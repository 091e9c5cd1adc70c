// The second network's component over its simulated SDK.

#include <gtest/gtest.h>

#include "tests/ads/AdsRig.h"
#include "tests/data/DataTestSupport.h"

namespace {

class FacebookAds : public AdsRig {
protected:
    FacebookAds() { withSecondNetwork = true; }
};

// On Android a regular close is followed by "activity destroyed"; the
// manager hears of the close once.
TEST_F(FacebookAds, ACloseThenActivityDestroyedReportsTheCloseOnce) {
    Device::SetRuntimePlatform(RuntimePlatform::Android);
    Use({.latency = 0.5, .fill = 1.0, .duration = 1.0, .close = AdSim::CloseMode::End});
    int interstitialCloses = 0, videoCloses = 0;
    google->SetInterstitialEvents(nullptr, nullptr, nullptr, [&] { ++interstitialCloses; });
    facebook->LoadInterstitial();
    Pass(0.5);
    ASSERT_TRUE(facebook->IsInterstitialLoaded);
    facebook->ShowInterstitial();
    EXPECT_FALSE(facebook->IsInterstitialLoaded);
    Pass(2.0);
    Pass(0);
    EXPECT_EQ(interstitialCloses, 1);
    EXPECT_TRUE(facebook->didClose);

    google->SetRewardedEvents(nullptr, nullptr, nullptr, [&] { ++videoCloses; });
    facebook->LoadRewardedVideo();
    Pass(0.5);
    facebook->ShowRewardedVideo();
    Pass(2.0);
    Pass(0);
    EXPECT_EQ(videoCloses, 1);
}

// A new load makes the earlier ad no longer the one to show, loaded or not.
TEST_F(FacebookAds, ALoadResetsTheLoadedFlags) {
    facebook->LoadInterstitial();
    facebook->LoadRewardedVideo();
    Pass(0.5);
    ASSERT_TRUE(facebook->IsInterstitialLoaded);
    ASSERT_TRUE(facebook->IsRewardedLoaded);
    facebook->LoadInterstitial();
    facebook->LoadRewardedVideo();
    EXPECT_FALSE(facebook->IsInterstitialLoaded);
    EXPECT_FALSE(facebook->IsRewardedLoaded);
    Pass(0.5);
    EXPECT_TRUE(facebook->IsInterstitialLoaded);
    EXPECT_TRUE(facebook->IsRewardedLoaded);
}

// Show, load the next one while the first is on screen, close the first:
// the close releases the ad that closed and leaves the new one in place.
TEST_F(FacebookAds, AClosedAdIsReleasedAndTheOneLoadedMeanwhileStays) {
    facebook->LoadInterstitial();
    Pass(0.5);
    facebook->ShowInterstitial();
    ASSERT_TRUE(AdSim::Overlay());
    facebook->LoadInterstitial();
    auto next = facebook->interstitialAd;
    EXPECT_EQ(AdSim::UndisposedPlacementAds(), 2);
    AdSim::CloseOverlay();
    Pass(0);
    EXPECT_EQ(AdSim::UndisposedPlacementAds(), 1) << "the ad that closed was not released";
    EXPECT_EQ(facebook->interstitialAd, next) << "the close released the newer ad";
    Pass(0.5);
    EXPECT_TRUE(facebook->IsInterstitialLoaded) << "the newer ad never loaded";
    facebook->ShowInterstitial();
    EXPECT_TRUE(AdSim::Overlay());
    AdSim::CloseOverlay();
    Pass(0);
    EXPECT_EQ(AdSim::UndisposedPlacementAds(), 0) << "the second ad that closed was not released";
    EXPECT_FALSE(facebook->interstitialAd) << "the field still held the ad that closed";
}

// The same for the rewarded video, which the player closes after its reward.
TEST_F(FacebookAds, AClosedVideoIsReleasedAfterANewerLoadReplacedIt) {
    Use({.latency = 0.5, .fill = 1.0, .duration = 1.0});
    facebook->LoadRewardedVideo();
    Pass(0.5);
    facebook->ShowRewardedVideo();
    ASSERT_TRUE(AdSim::Overlay());
    facebook->LoadRewardedVideo();
    Pass(1.5);
    AdSim::CloseOverlay();
    Pass(0);
    EXPECT_EQ(AdSim::UndisposedPlacementAds(), 1) << "the video that closed was not released";
    EXPECT_TRUE(facebook->rewardedVideoAd);
    EXPECT_TRUE(facebook->IsRewardedLoaded);
}

// One kind of full-screen ad of the second network, as a test drives it.
struct FullScreenKind {
    const char* name;
    void (*load)(FacebookAdManager&);
    void (*show)(FacebookAdManager&);
    bool (*loaded)(const FacebookAdManager&);
};

// A load replaced by a quicker one answers last: the quicker ad has loaded,
// shown and closed (its field is empty again) when the replaced load's "did
// load" comes. It marks nothing loaded, and a show finds nothing to show.
TEST_F(FacebookAds, TheLateLoadOfAReplacedAdMarksNothingLoaded) {
    const FullScreenKind kinds[] = {
        {"interstitial", [](FacebookAdManager& m) { m.LoadInterstitial(); },
         [](FacebookAdManager& m) { m.ShowInterstitial(); },
         [](const FacebookAdManager& m) { return m.IsInterstitialLoaded; }},
        {"rewarded video", [](FacebookAdManager& m) { m.LoadRewardedVideo(); },
         [](FacebookAdManager& m) { m.ShowRewardedVideo(); },
         [](const FacebookAdManager& m) { return m.IsRewardedLoaded; }},
    };
    for (const FullScreenKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Use({.latency = 2.0, .fill = 1.0, .duration = 1.0});
        kind.load(*facebook);
        AdSim::SetLatency(0.5);
        kind.load(*facebook);
        Pass(0.5);
        ASSERT_TRUE(kind.loaded(*facebook));
        kind.show(*facebook);
        ASSERT_TRUE(AdSim::Overlay());
        AdSim::CloseOverlay();
        Pass(0);
        Pass(1.5);  // the replaced load answers
        ASSERT_FALSE(kind.loaded(*facebook)) << "marked loaded with no ad to show";
        kind.show(*facebook);
        EXPECT_FALSE(AdSim::Overlay());
    }
}

// The reward crosses over as the first network's does: through the manager's
// flag, paid on the frame thread at the next frame step, once.
TEST_F(FacebookAds, TheRewardIsPaidThroughTheManagersFlagOnTheFrameThread) {
    Use({.latency = 0.5, .fill = 1.0, .duration = 1.0, .close = AdSim::CloseMode::End});
    const std::thread::id frame = std::this_thread::get_id();
    int paid = 0;
    bool offFrameThread = false;
    google->OnRewardedVideoReward = [&] {
        offFrameThread = offFrameThread || std::this_thread::get_id() != frame;
        ++paid;
    };
    facebook->LoadRewardedVideo();
    Pass(0.5);
    facebook->ShowRewardedVideo();
    AdSim::Advance(2.0);
    AdSim::Settle();
    EXPECT_EQ(paid, 0) << "the reward ran on the network's thread";
    app.StepFrames(2);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(offFrameThread);
    EXPECT_FALSE(google->OnRewardedVideoReward) << "the paid callback stays stored and a repeated notice pays again";
}

TEST_F(FacebookAds, ShowsBeforeALoadTellWhatIsMissing) {
    LogRecorder log;
    facebook->ShowInterstitial();
    EXPECT_EQ(log.Count(LogType::Log, "Interstitial Ad not loaded!"), 1) << log.All();
    facebook->ShowRewardedVideo();
    EXPECT_EQ(MessageShown(), "Failed to show ad. Try again later.");
    EXPECT_FALSE(AdSim::Overlay());
}

TEST_F(FacebookAds, TheBannerShowsAtTheBottomOnceLoadedAndItsLinesAreLogged) {
    LogRecorder log;
    facebook->LoadBanner();
    EXPECT_TRUE(AdSim::Banners().empty());
    Pass(0.5);
    Pass(0);
    EXPECT_EQ(log.Count(LogType::Log, "Banner loaded."), 1) << log.All();
    ASSERT_EQ(AdSim::Banners().size(), 1u);
    EXPECT_FALSE(AdSim::Banners()[0].top);
    // A second load releases the first banner.
    facebook->LoadBanner();
    Pass(0.5);
    Pass(0);
    EXPECT_EQ(AdSim::Banners().size(), 1u);

    Use({.latency = 0.5, .fill = 0.0});
    facebook->LoadBanner();
    Pass(0.5);
    Pass(0);
    EXPECT_EQ(log.Count(LogType::Log, "Banner failed to load with error: "), 1) << log.All();
}

}  // namespace
