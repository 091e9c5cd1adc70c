// The simulated ad networks: load timing and fill, the delivery thread, the
// full-screen ads' reward and close, and release.

#include <functional>
#include <memory>

#include "platform/ads.h"
#include "tests/adsim/AdSimRig.h"

namespace {

// One full-screen ad of either network, seen through the same few calls, so
// a behaviour is tested on all four kinds by one table.
struct AnyFullScreen {
    std::function<void()> load;
    std::function<void()> show;
    // Each network answers this in its own way: AdKit ads are asked directly, while for
    // PlacementAds a flag set by the loaded notice is read.
    std::function<bool()> loaded;
    std::function<void()> release;  // empty for kinds that cannot be released
    // Owns the ad without naming its type; a shared_ptr<void> still destroys the object correctly.
    // The functions above hold references too, so the ad is let go only when the whole struct is.
    std::shared_ptr<void> keep;
};

enum class Kind { KitInterstitial, KitRewarded, PlacementInterstitial, PlacementRewarded };
const char* KindName(Kind k) {
    switch (k) {
        case Kind::KitInterstitial: return "KitInterstitial";
        case Kind::KitRewarded: return "KitRewarded";
        case Kind::PlacementInterstitial: return "PlacementInterstitial";
        case Kind::PlacementRewarded: return "PlacementRewarded";
    }
    // Reached only for a value outside the enumerators; it gives every path a return.
    return "";
}
bool Rewarded(Kind k) { return k == Kind::KitRewarded || k == Kind::PlacementRewarded; }

// The recorder's type is a template parameter because it is a protected nested type of the
// fixture, which a free function cannot name. The recorder is held by reference and must outlive
// every notification of the ad.
template <class Recorder>
AnyFullScreen Make(Kind kind, Recorder& rec) {
    AnyFullScreen out;
    // Builds a handler that ignores which ad it came from and records a fixed word, which lets one
    // expected list serve both networks.
    auto note = [&rec](const char* what) { return [&rec, what] { rec(what); }; };
    switch (kind) {
        case Kind::KitInterstitial: {
            auto ad = AdKit::Interstitial::Create("unit");
            // The handlers are given by position: loaded, failed to load, opened, closed.
            ad->SetHandlers({note("loaded"), [&rec](const AdKit::LoadError& e) { rec("failed:" + e.message); },
                             note("opened"), note("closed")});
            // Filled in the order load, show, loaded, release, keep. The empty braces leave
            // `release` unset, and calling it would throw std::bad_function_call.
            out = {[ad] { ad->Load(AdKit::DefaultRequest()); }, [ad] { ad->Show(); }, [ad] { return ad->IsLoaded(); },
                   {}, ad};
            break;
        }
        case Kind::KitRewarded: {
            auto ad = AdKit::Rewarded::Create("unit");
            // A rewarded ad has two more handlers than the interstitial: failure to show comes
            // after opened, and the reward comes before closed.
            ad->SetHandlers({note("loaded"), [&rec](const AdKit::LoadError& e) { rec("failed:" + e.message); },
                             note("opened"), [&rec](const AdKit::LoadError&) { rec("failedToShow"); },
                             [&rec](const AdKit::EarnedReward&) { rec("reward"); }, note("closed")});
            out = {[ad] { ad->Load(AdKit::DefaultRequest()); }, [ad] { ad->Show(); }, [ad] { return ad->IsLoaded(); },
                   {}, ad};
            break;
        }
        case Kind::PlacementInterstitial: {
            auto ad = PlacementAds::Interstitial::Create("YOUR_PLACEMENT_ID");
            // Atomic because the handler sets it on the network's thread while the test reads it
            // from its own, and shared because both closures need it. It is never reset, so it
            // means "has loaded at some time", not "is ready now".
            auto loaded = std::make_shared<std::atomic<bool>>(false);
            ad->SetHandlers({[&rec, loaded] { *loaded = true; rec("loaded"); },
                             [&rec](const std::string& e) { rec("failed:" + e); }, note("opened"), note("click"),
                             note("closed"), note("activityDestroyed")});
            out = {[ad] { ad->Load(); }, [ad] { ad->Show(); }, [loaded] { return loaded->load(); },
                   [ad] { ad->Dispose(); }, ad};
            break;
        }
        case Kind::PlacementRewarded: {
            auto ad = PlacementAds::RewardedVideo::Create("YOUR_PLACEMENT_ID");
            auto loaded = std::make_shared<std::atomic<bool>>(false);
            // The flag is set before the event is recorded, so a test that sees "loaded" also sees
            // the flag as true.
            ad->SetHandlers({[&rec, loaded] { *loaded = true; rec("loaded"); },
                             [&rec](const std::string& e) { rec("failed:" + e); }, note("opened"), note("click"),
                             note("closed"), note("activityDestroyed"), note("reward")});
            out = {[ad] { ad->Load(); }, [ad] { ad->Show(); }, [loaded] { return loaded->load(); },
                   [ad] { ad->Dispose(); }, ad};
            break;
        }
    }
    return out;
}

constexpr Kind kAllKinds[] = {Kind::KitInterstitial, Kind::KitRewarded, Kind::PlacementInterstitial,
                              Kind::PlacementRewarded};

using Strings = std::vector<std::string>;

}  // namespace

class AdSimTest : public AdSimRig {};

// The two steps straddle the latency: at 0.49 s nothing may have arrived, and the further 0.01 s
// reaches exactly 0.5 s.
TEST_F(AdSimTest, LoadsCompleteAfterTheLatencyAndNotBeforeOnAnotherThread) {
    Use({.latency = 0.5, .fill = 1.0});
    for (Kind kind : kAllKinds) {
        SCOPED_TRACE(KindName(kind));
        Recorder rec;
        AnyFullScreen ad = Make(kind, rec);
        ad.load();
        Pass(0.49);
        EXPECT_TRUE(rec.Events().empty());
        EXPECT_FALSE(ad.loaded());
        Pass(0.01);
        EXPECT_EQ(rec.Events(), Strings{"loaded"});
        EXPECT_TRUE(ad.loaded());
        // This would also hold for an empty record, so it proves something only because the event
        // was checked above.
        EXPECT_TRUE(rec.AllOffThread(std::this_thread::get_id()));
    }
}

TEST_F(AdSimTest, FillRateZeroFailsEveryLoadAndOneFillsEvery) {
    for (double fill : {0.0, 1.0}) {
        Use({.latency = 0.5, .fill = fill});
        for (Kind kind : kAllKinds) {
            SCOPED_TRACE(std::string(KindName(kind)) + " fill " + std::to_string(fill));
            Recorder rec;
            AnyFullScreen ad = Make(kind, rec);
            // Every load is given its full latency before the next begins, so each of the 20 must
            // produce an outcome of its own.
            for (int i = 0; i < 20; ++i) {
                ad.load();
                Pass(0.5);
            }
            EXPECT_EQ(rec.Count("loaded"), fill == 1.0 ? 20u : 0u);
            EXPECT_EQ(rec.Count("failed:No fill"), fill == 1.0 ? 0u : 20u);
            EXPECT_EQ(ad.loaded(), fill == 1.0);
        }
    }
}

// Applying the settings restarts the random sequence from the seed, so two runs with seed 7 give
// the same 40 outcomes in the same order, while seed 8 gives another list.
TEST_F(AdSimTest, APartialFillIsTheSameForTheSameSeedAndDiffersForAnother) {
    auto outcomes = [this](std::uint32_t seed) {
        Use({.latency = 0.1, .fill = 0.5, .seed = seed});
        Recorder rec;
        AnyFullScreen ad = Make(Kind::KitInterstitial, rec);
        for (int i = 0; i < 40; ++i) {
            ad.load();
            Pass(0.1);
        }
        return rec.Events();
    };
    Strings first = outcomes(7);
    EXPECT_EQ(outcomes(7), first);
    EXPECT_NE(outcomes(8), first);
    // About 20 of 40 loads should fill at a rate of 0.5. The bounds are wide, needing only a real
    // mixture, and a fixed seed keeps the result from varying between runs.
    auto fills = std::count(first.begin(), first.end(), "loaded");
    EXPECT_GT(fills, 5);
    EXPECT_LT(fills, 35);
}

// The failure has its own message, distinct from "No fill", so a missing identifier can be told
// from an unlucky load.
TEST_F(AdSimTest, AnAbsentUnitFailsItsLoadsInsteadOfFilling) {
    Recorder rec;
    auto ad = AdKit::Rewarded::Create(std::nullopt);
    ad->SetHandlers({.loaded = [&] { rec("loaded"); },
                     .failedToLoad = [&](const AdKit::LoadError& e) { rec("failed:" + e.message); }});
    ad->Load(AdKit::DefaultRequest());
    Pass(config.latency);
    EXPECT_EQ(rec.Events(), Strings{"failed:No ad unit identifier"});
}

// A show without a finished load is forgotten, unlike a banner's: when the load completes later,
// the ad stays off screen and no "opened" is recorded.
TEST_F(AdSimTest, ShowWithNothingLoadedShowsNothing) {
    for (Kind kind : kAllKinds) {
        SCOPED_TRACE(KindName(kind));
        Recorder rec;
        AnyFullScreen ad = Make(kind, rec);
        ad.show();  // never loaded
        ad.load();
        ad.show();  // still loading
        EXPECT_FALSE(AdSim::Overlay());
        Pass(config.latency);
        EXPECT_EQ(rec.Events(), Strings{"loaded"});
        EXPECT_FALSE(AdSim::Overlay());
    }
}

// How the player (or the network) ends a rewarded video, and what must follow.
struct Ending {
    const char* name;
    AdSim::CloseMode mode;
    double closeAfter;  // seconds after the show the player taps close; < 0: never
    // Whether "reward" must appear between "opened" and "closed".
    bool rewarded;
};

// The whole event list is compared, which checks presence, count and order at once. The cases at
// 4.99 s and 6 s lie on either side of the 5 s end.
TEST_F(AdSimTest, ARewardComesOnlyWhenTheVideoPlayedToItsEndExactlyOnceBeforeTheClose) {
    const Ending endings[] = {
        {"player closes at 2 of 5 s", AdSim::CloseMode::Player, 2.0, false},
        {"player closes just before the end", AdSim::CloseMode::Player, 4.99, false},
        {"player closes after the end", AdSim::CloseMode::Player, 6.0, true},
        {"network closes early", AdSim::CloseMode::Early, -1, false},
        {"network closes at the end", AdSim::CloseMode::End, -1, true},
    };
    for (const Ending& ending : endings) {
        for (Kind kind : {Kind::KitRewarded, Kind::PlacementRewarded}) {
            SCOPED_TRACE(std::string(ending.name) + ", " + KindName(kind));
            Use({.latency = 0.5, .fill = 1.0, .duration = 5.0, .close = ending.mode});
            Recorder rec;
            // A new ad and recorder for each case keep one ending's events out of the next one's
            // list.
            AnyFullScreen ad = Make(kind, rec);
            ad.load();
            Pass(0.5);
            ad.show();
            ASSERT_TRUE(AdSim::Overlay());
            PlayShownAd(ending.closeAfter);
            EXPECT_FALSE(AdSim::Overlay());
            Strings expected = ending.rewarded ? Strings{"loaded", "opened", "reward", "closed"}
                                               : Strings{"loaded", "opened", "closed"};
            EXPECT_EQ(rec.Events(), expected);
            // Nothing more comes later.
            Pass(20.0);
            EXPECT_EQ(rec.Events(), expected);
        }
    }
}

TEST_F(AdSimTest, TheOverlayCountsDownAndStaysUntilThePlayerClosesIt) {
    Use({.latency = 0.5, .fill = 1.0, .duration = 5.0});
    Recorder rec;
    AnyFullScreen ad = Make(Kind::KitRewarded, rec);
    ad.load();
    Pass(0.5);
    ad.show();
    // 3.5 of the 5 seconds remain, and the countdown rounds up to 4.
    Pass(1.5);
    auto overlay = AdSim::Overlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->title, "Test ad");
    EXPECT_EQ(overlay->subtitle, "AdKit - rewarded video");
    EXPECT_EQ(overlay->countdown, "Reward in 4 s");
    // Far beyond the end, the overlay is still there: with the default close mode, finishing the
    // video does not close it.
    Pass(60.0);
    overlay = AdSim::Overlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->countdown, "Finished: close the ad");
    EXPECT_EQ(rec.Count("closed"), 0u);
}

TEST_F(AdSimTest, TheSecondNetworksCloseIsFollowedByActivityDestroyedOnAndroidOnly) {
    for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::LinuxPlayer}) {
        for (Kind kind : {Kind::PlacementInterstitial, Kind::PlacementRewarded}) {
            SCOPED_TRACE(std::string(KindName(kind)) + (platform == RuntimePlatform::Android ? " Android" : " Linux"));
            // The platform is a global setting. It is put in place before the ad is created and
            // restored by the fixture's TearDown.
            Device::SetRuntimePlatform(platform);
            // With a duration of 1 s and a close at the end, the single one-second step below both
            // finishes and closes the ad.
            Use({.latency = 0.5, .fill = 1.0, .duration = 1.0, .close = AdSim::CloseMode::End});
            Recorder rec;
            AnyFullScreen ad = Make(kind, rec);
            ad.load();
            Pass(0.5);
            ad.show();
            Pass(1.0);
            Strings expected{"loaded", "opened"};
            if (Rewarded(kind)) expected.push_back("reward");
            expected.push_back("closed");
            if (platform == RuntimePlatform::Android) expected.push_back("activityDestroyed");
            EXPECT_EQ(rec.Events(), expected);
        }
    }
}

// Release is tried at two moments, during the load and while on screen. In both cases the ad falls
// silent at once, and even the close caused by the release goes unreported.
TEST_F(AdSimTest, ADisposedAdDeliversNothingMore) {
    for (Kind kind : {Kind::PlacementInterstitial, Kind::PlacementRewarded}) {
        SCOPED_TRACE(KindName(kind));
        Recorder rec;
        AnyFullScreen ad = Make(kind, rec);
        ad.load();
        ad.release();  // while loading
        Pass(1.0);
        EXPECT_TRUE(rec.Events().empty());

        Recorder shown;
        AnyFullScreen other = Make(kind, shown);
        other.load();
        Pass(0.5);
        other.show();
        Pass(1.0);
        other.release();  // while on screen: it goes, silently
        EXPECT_FALSE(AdSim::Overlay());
        Pass(10.0);
        EXPECT_EQ(shown.Events(), (Strings{"loaded", "opened"}));  // no reward, no close
    }
}

// The simulated network keeps an ad alive while it has work pending, so dropping the last outside
// reference does not cancel anything. This differs from Dispose, which does.
TEST_F(AdSimTest, AnAdWhoseLastReferenceIsDroppedStillDeliversWhatIsUnderWay) {
    Recorder rec;
    {
        auto ad = AdKit::Interstitial::Create("unit");
        ad->SetHandlers({.loaded = [&] { rec("loaded"); }});
        ad->Load(AdKit::DefaultRequest());
    }
    Pass(config.latency);
    EXPECT_EQ(rec.Events(), Strings{"loaded"});

    // Dropped while on screen: the overlay still closes and says so.
    Recorder shown;
    {
        // Leaving this block destroys the closures along with `keep`, so no reference to the ad
        // remains in the test. The recorder is declared outside because the notices still write to
        // it.
        AnyFullScreen ad = Make(Kind::PlacementRewarded, shown);
        ad.load();
        Pass(config.latency);
        ad.show();
    }
    Pass(config.duration);
    AdSim::CloseOverlay();
    Pass(0);
    EXPECT_FALSE(AdSim::Overlay());
    EXPECT_EQ(shown.Events(), (Strings{"loaded", "opened", "reward", "closed"}));
}

// The screen belongs to the ad shown first. The second show is refused with a notice instead of
// being queued, and it does not use up the loaded video.
TEST_F(AdSimTest, OneFullScreenAdAtATimeASecondRewardedShowFailsToShow) {
    Recorder first, second;
    AnyFullScreen a = Make(Kind::KitInterstitial, first);
    AnyFullScreen b = Make(Kind::KitRewarded, second);
    a.load();
    b.load();
    Pass(config.latency);
    a.show();
    b.show();
    Pass(0);
    EXPECT_EQ(AdSim::Overlay()->kind, AdSim::AdKind::Interstitial);
    EXPECT_EQ(second.Events(), (Strings{"loaded", "failedToShow"}));
    EXPECT_TRUE(b.loaded());  // still there for a later show
}

// Initialization has no latency: waiting for delivery is enough, without advancing the clock.
TEST_F(AdSimTest, InitializeCompletesOnTheNetworksThread) {
    Recorder rec;
    AdKit::Initialize([&](const AdKit::InitResult&) { rec("ready"); });
    AdSim::Settle();
    EXPECT_EQ(rec.Events(), Strings{"ready"});
    EXPECT_TRUE(rec.AllOffThread(std::this_thread::get_id()));
}
