// The first network's adapter over its simulated SDK, on the SDK's own threads.

#include <gtest/gtest.h>

#include <thread>

#include "tests/ads/AdsRig.h"
#include "tests/data/DataTestSupport.h"

namespace {

using GoogleAds = AdsRig;

// Counts each callback and notes whether any ran off the frame thread.
struct Counts {
    // The counters are plain ints because the callbacks are expected on one thread, the frame
    // thread; offFrameThread records any breach of that.
    int loaded = 0, failed = 0, shown = 0, closed = 0;
    bool offFrameThread = false;
    // Taken when the struct is constructed, so a Counts must be created on the frame thread, which
    // here is the thread running the test body.
    std::thread::id frame = std::this_thread::get_id();
    // The returned callback keeps `this` and a reference to one counter, so the Counts must stay
    // in place and outlive every notification that can still reach it.
    Callback Note(int& counter) {
        return [this, &counter] {
            if (std::this_thread::get_id() != frame) offFrameThread = true;
            ++counter;
        };
    }
};

// While a view exists, a further request keeps it and ignores the requested edge. Only after
// HideBannerAd has dropped the view can a request for the top produce a banner there.
TEST_F(GoogleAds, TheBannerIsReusedUntilHiddenThenMadeAtItsOwnEdge) {
    google->LoadBannerAd(BannerPosition::Bottom);
    auto first = google->bannerView();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Edge(), AdKit::ScreenEdge::Bottom);
    google->LoadBannerAd(BannerPosition::Top);
    EXPECT_EQ(google->bannerView(), first) << "a later request makes a second view";
    EXPECT_EQ(google->bannerView()->Edge(), AdKit::ScreenEdge::Bottom);
    Pass(0.5);
    ASSERT_EQ(AdSim::Banners().size(), 1u);
    EXPECT_FALSE(AdSim::Banners()[0].top);
    EXPECT_GT(google->BannerHeight(BannerPosition::Bottom), 0.0f);
    EXPECT_EQ(google->BannerHeight(BannerPosition::Top), 0.0f);

    google->HideBannerAd();
    // The manager lets go of its view within the call itself, before any time passes or any frame
    // runs.
    EXPECT_FALSE(google->bannerView());
    Pass(0);
    EXPECT_TRUE(AdSim::Banners().empty());
    google->LoadBannerAd(BannerPosition::Top);
    ASSERT_TRUE(google->bannerView());
    EXPECT_EQ(google->bannerView()->Edge(), AdKit::ScreenEdge::Top);
    Pass(0.5);
    ASSERT_EQ(AdSim::Banners().size(), 1u);
    EXPECT_TRUE(AdSim::Banners()[0].top);
}

// Showing does two things in one call: it puts up the ready interstitial and starts loading its
// successor. Readiness therefore turns false while the first is still on screen, and true again
// half a second later without a close in between.
TEST_F(GoogleAds, AShownInterstitialIsReplacedAtOnceByOneThatIsStillLoading) {
    google->LoadInterstitialAd();
    Pass(0.5);
    ASSERT_TRUE(google->IsInterstitialLoaded());
    google->ShowInterstitialAd();
    EXPECT_TRUE(AdSim::Overlay()) << "the loaded interstitial is on screen";
    EXPECT_FALSE(google->IsInterstitialLoaded()) << "the field holds the new, loading interstitial";
    Pass(0.5);
    EXPECT_TRUE(google->IsInterstitialLoaded());
}

TEST_F(GoogleAds, NotificationsReachTheCallbacksOnTheFrameThreadAtTheNextFrame) {
    Counts c;
    google->SetInterstitialEvents(c.Note(c.loaded), c.Note(c.failed), c.Note(c.shown), c.Note(c.closed));
    google->LoadInterstitialAd();
    // Advance and Settle are called directly because Pass would also let a frame run. At this
    // point the network has delivered its notice, but the callback is still waiting for the frame
    // thread.
    AdSim::Advance(0.5);
    AdSim::Settle();
    EXPECT_EQ(c.loaded, 0) << "a callback ran on the network's thread, before any frame";
    app.StepFrames(1);
    EXPECT_EQ(c.loaded, 1);
    google->ShowInterstitialAd();
    Pass(0);
    EXPECT_EQ(c.shown, 1);
    AdSim::CloseOverlay();
    Pass(0);
    EXPECT_EQ(c.closed, 1);
    EXPECT_FALSE(c.offFrameThread);
}

// After a close the loaded, failed and closed callbacks are cleared, and the
// opened slot keeps a pacing wrapper without the caller's callback.
TEST_F(GoogleAds, ClosingAnInterstitialRewiresItsEventsAndClosingAVideoClearsItsOwn) {
    Counts c;
    google->SetInterstitialEvents(c.Note(c.loaded), c.Note(c.failed), c.Note(c.shown), c.Note(c.closed));
    google->LoadInterstitialAd();
    Pass(0.5);
    google->ShowInterstitialAd();
    Pass(1.0);
    AdSim::CloseOverlay();
    Pass(0);
    EXPECT_EQ(c.closed, 1);
    // The three slots are joined with "or", so a single callback left set fails the check.
    EXPECT_FALSE(google->OnInterstitialAdLoaded || google->OnInterstitialAdFailedToLoad || google->OnIntersititalAdClose);
    ASSERT_TRUE(google->OnInterstitialAdShow);
    // The count is read here instead of assumed to be 1: showing the interstitial already began
    // loading its replacement, and that load can report to the old callback before the close.
    const int loadedBefore = c.loaded;
    google->LoadInterstitialAd();
    Pass(0.5);
    EXPECT_EQ(c.loaded, loadedBefore) << "an interstitial loaded after the close reported to the old callback";

    Counts r;
    google->SetRewardedEvents(r.Note(r.loaded), r.Note(r.failed), r.Note(r.shown), r.Note(r.closed));
    google->LoadRewardedVideoAd();
    Pass(0.5);
    EXPECT_EQ(r.loaded, 1);
    google->ShowRewardedVideoAd([] {});
    Pass(1.0);
    EXPECT_EQ(r.shown, 1);
    AdSim::CloseOverlay();
    Pass(0);
    EXPECT_EQ(r.closed, 1);
    // The opened slot is included here, unlike for the interstitial: a closed video leaves none of
    // its four callbacks set.
    EXPECT_FALSE(google->OnRewardedAdLoaded || google->OnRewardedAdFailedToLoad || google->OnRewardedAdShow ||
                 google->OnRewardedAdClose);
}

// One way for a rewarded video to end, with `paid` as the number of times the reward callback must
// have run.
struct Ending {
    const char* name;
    AdSim::CloseMode mode;
    double closeAfter;  // seconds after the show the player closes it; < 0: the network does
    int paid;
};

// The reward depends on the video reaching its 5 s, not on who closes it: a player's close at 2 s
// pays nothing, while one at 6 s pays once.
TEST_F(GoogleAds, ARewardedVideoPaysOnlyWhenWatchedToItsEnd) {
    const Ending endings[] = {
        {"watched to the end", AdSim::CloseMode::End, -1, 1},
        {"closed by the network halfway", AdSim::CloseMode::Early, -1, 0},
        {"closed by the player after 2 of 5 s", AdSim::CloseMode::Player, 2.0, 0},
        {"closed by the player after the end", AdSim::CloseMode::Player, 6.0, 1},
    };
    // All rounds share one manager, so each has to end with the overlay gone before the next loads
    // and shows its own video.
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        Use({.latency = 0.5, .fill = 1.0, .duration = 5.0, .close = ending.mode});
        google->LoadRewardedVideoAd();
        Pass(0.5);
        int paid = 0;
        google->ShowRewardedVideoAd([&] { ++paid; });
        ASSERT_TRUE(AdSim::Overlay());
        PlayShownAd(ending.closeAfter);
        // Gives the frame thread a last chance to run what the close handed over, before `paid` is
        // read.
        Pass(0);
        EXPECT_FALSE(AdSim::Overlay());
        // A count instead of a flag also catches a reward paid twice.
        EXPECT_EQ(paid, ending.paid);
    }
}

// The callback of a request that finds no video is dropped, not saved for later: when the second
// request's video is watched through, only the second callback runs.
TEST_F(GoogleAds, ARewardedRequestWithNoVideoReadyShowsNothingAndStartsALoad) {
    int paid = 0;
    google->ShowRewardedVideoAd([&] { ++paid; });
    EXPECT_FALSE(AdSim::Overlay());
    Pass(0.5);
    int second = 0;
    google->ShowRewardedVideoAd([&] { ++second; });
    EXPECT_TRUE(AdSim::Overlay()) << "the load the first request started has a video ready";
    Pass(6.0);
    AdSim::CloseOverlay();
    Pass(0);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(second, 1);
}

// Every screen asks for a video when it arrives, and every show request
// with nothing ready asks again: a video that is ready, or one still
// loading, is kept rather than replaced by a new load.
TEST_F(GoogleAds, ALoadRequestKeepsTheVideoThatIsReadyOrLoading) {
    Use({.latency = 2.0, .fill = 1.0, .duration = 1.0});
    google->LoadRewardedVideoAd();
    Pass(1.0);
    google->LoadRewardedVideoAd();
    for (int request = 0; request < 2; ++request) {
        google->ShowRewardedVideoAd([] {});
        EXPECT_FALSE(AdSim::Overlay());
        Pass(0.5);
    }
    ASSERT_TRUE(google->IsRewardedVideoLoaded()) << "a request restarted the load under way";
    google->LoadRewardedVideoAd();
    EXPECT_TRUE(google->IsRewardedVideoLoaded()) << "a request threw the ready video away";
    google->ShowRewardedVideoAd([] {});
    EXPECT_TRUE(AdSim::Overlay());
    EXPECT_FALSE(google->IsRewardedVideoLoaded()) << "the next video loads while this one plays";
    Pass(2.0);
    EXPECT_TRUE(google->IsRewardedVideoLoaded());
}

// A failed load leaves nothing under way: the next request loads again.
TEST_F(GoogleAds, AfterAFailedLoadTheNextRequestLoadsAgain) {
    Use({.latency = 0.5, .fill = 0.0});
    google->LoadRewardedVideoAd();
    Pass(0.5);
    ASSERT_FALSE(google->IsRewardedVideoLoaded());
    Use({.latency = 0.5, .fill = 1.0});
    google->ShowRewardedVideoAd([] {});
    Pass(0.5);
    EXPECT_TRUE(google->IsRewardedVideoLoaded());
}

// With a fill of 0 each load reports one failure and no success, and the manager has nothing to
// show afterwards.
TEST_F(GoogleAds, ALoadFailsByTheFillRate) {
    Use({.latency = 0.5, .fill = 0.0});
    Counts c, r;
    google->SetInterstitialEvents(c.Note(c.loaded), c.Note(c.failed), nullptr, nullptr);
    google->SetRewardedEvents(r.Note(r.loaded), r.Note(r.failed), nullptr, nullptr);
    google->LoadInterstitialAd();
    google->LoadRewardedVideoAd();
    Pass(0.5);
    EXPECT_EQ(c.failed, 1);
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(c.loaded + r.loaded, 0);
    EXPECT_FALSE(google->IsInterstitialLoaded());
    int paid = 0;
    // With nothing ready this request shows nothing and starts another load, which fails too, so
    // the long wait below must still leave `paid` at 0.
    google->ShowRewardedVideoAd([&] { ++paid; });
    EXPECT_FALSE(AdSim::Overlay());
    Pass(10.0);
    EXPECT_EQ(paid, 0);
}

// No identifier for the unit: no ad object is made and the failure comes
// back as a failed load would, with a line in the log.
TEST_F(GoogleAds, AnAbsentUnitIdentifierMakesNoAdAndReportsAFailedLoad) {
    LogRecorder log;
    // Both settings are needed: with test mode off and a platform that has no entry, GetUnitID
    // returns nothing. The assertion below confirms this before any load is tried.
    google->_TestMode = false;
    Device::SetRuntimePlatform(RuntimePlatform::WindowsPlayer);  // no entry in the table
    ASSERT_FALSE(google->GetUnitID(AdManager::AdProvider::AdMob, AdManager::AdUnitType::Interstitial));
    Counts c, r;
    google->SetInterstitialEvents(c.Note(c.loaded), c.Note(c.failed), nullptr, nullptr);
    google->SetRewardedEvents(r.Note(r.loaded), r.Note(r.failed), nullptr, nullptr);
    google->LoadInterstitialAd();
    google->LoadRewardedVideoAd();
    google->LoadBannerAd(BannerPosition::Bottom);
    EXPECT_EQ(c.failed + r.failed, 0) << "the failure is reported later, as a network would";
    // No time has to pass for these failures, since no network load with a latency was started.
    Pass(0);
    EXPECT_EQ(c.failed, 1);
    EXPECT_EQ(r.failed, 1);
    EXPECT_FALSE(google->IsInterstitialLoaded());
    EXPECT_FALSE(google->bannerView());
    EXPECT_EQ(log.Count(LogType::Warning, "No AdMob interstitial unit identifier"), 1) << log.All();
    EXPECT_EQ(log.Count(LogType::Warning, "No AdMob rewarded video unit identifier"), 1) << log.All();
    EXPECT_EQ(log.Count(LogType::Warning, "No AdMob banner unit identifier"), 1) << log.All();
    // Leaves time for a banner to appear, had one been created in spite of the absent identifier.
    Pass(1.0);
    EXPECT_TRUE(AdSim::Banners().empty());
}

// A copy of the manager in a later scene is removed by the base step and
// must not go on to turn itself on and start the SDK again.
TEST_F(GoogleAds, ADuplicateManagerIsRemovedAndStartsNothing) {
    Pass(0);
    GoogleAdManager* duplicate = nullptr;
    // Starts as true so that the test also fails if the handler below never runs or never sees the
    // copy.
    bool duplicateTurnedOn = true;
    app.world().RegisterScene("Later", [&] {
        duplicate = GameObject::Create("AdManager")->AddComponent<GoogleAdManager>();
        AdUnitsFile::ApplyTo(*duplicate);
    });
    // Subscribed after the start-up pass, so it runs right after that pass,
    // while the removed copy still exists.
    int token = SceneManager::SceneLoaded().Subscribe([&](Scene&, LoadMode) {
        if (duplicate) duplicateTurnedOn = duplicate->Initialized;
    });
    SceneManager::LoadScene("Later");
    app.StepFrames(2);
    // The handler refers to locals of this test, so it must not stay subscribed after they are
    // gone.
    SceneManager::SceneLoaded().Unsubscribe(token);
    // Only the pointer's value is tested. The removed copy may already be destroyed, so it must
    // not be dereferenced here.
    ASSERT_NE(duplicate, nullptr);
    EXPECT_FALSE(duplicateTurnedOn);
    EXPECT_EQ(AdManager::Instance(), google);
    EXPECT_TRUE(google->Initialized);
}

}  // namespace
