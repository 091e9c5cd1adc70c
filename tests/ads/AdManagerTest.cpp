// The ad manager's own rules, over a network that only counts requests.

#include <gtest/gtest.h>

#include <stdexcept>

#include "scenes/PersistentCanvasBuilder.h"
#include "platform/device.h"
#include "tests/ads/FakeAdapter.h"
#include "tests/data/DataTestSupport.h"

namespace {

using AdManagerTest = AdManagerFixture;

// Fixture for tests that read the popup message. gtest runs this constructor before SetUp, so the
// builder that adds the persistent canvas is already in place when SetUp starts.
class WithMessageBox : public AdManagerFixture {
protected:
    WithMessageBox() {
        build = [] { BuildPersistentCanvas(); };
    }
};

// Each kind of request is made once while Initialized is false. All must be dropped before they
// reach the network counters, and the rewarded one must also leave a message, since the player is
// waiting for it.
TEST_F(WithMessageBox, BeforeInitialisationNothingIsSentAndARewardedRequestTellsThePlayer) {
    InfoBox* box = InfoBox::Instance();
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(ads->Initialized);

    LogRecorder log;
    int rewards = 0;
    ads->ShowRewardedVideoAd([&] { ++rewards; });
    ads->ShowInterstitialAd();
    ads->LoadBannerAd(BannerPosition::Bottom);
    ads->LoadInterstitialAd();
    ads->LoadRewardedVideoAd();
    // With a period of 0.1 s, the half second stepped below spans several periods, so a routine
    // that skipped the Initialized check on its later rounds would show up in calls.banners.
    RoutineHandle banner = ads->StartRoutine(ads->LoadBannerEverySeconds(0.1f, BannerPosition::Bottom));
    // A report with nothing to pay: the dropped request must not have left its callback behind, or
    // the frames below would run it and raise rewards.
    ads->ExecuteReward();
    app.StepSeconds(0.5f);

    EXPECT_EQ(MessageShown(), "Problem with ad provider.");
    EXPECT_EQ(rewards, 0) << "the callback of a dropped request ran";
    EXPECT_TRUE(ads->calls.banners.empty());
    EXPECT_EQ(ads->calls.interstitialShows + ads->calls.interstitialLoads + ads->calls.rewardedLoads +
                  ads->calls.rewardedShows,
              0);
    // This error is expected once in total over all the dropped calls above, the repeating routine
    // included.
    EXPECT_EQ(log.Count(LogType::Error, "Loading ad when not initialized"), 1);
    // Hiding and releasing still reach the network.
    ads->HideBannerAd();
    ads->DestroyAds();
    EXPECT_EQ(ads->calls.hides, 1);
    EXPECT_EQ(ads->calls.destroys, 1);
    ads->StopRoutine(banner);
}

// A rewarded request with no video ready (no fill, a failed load, one still
// loading) tells the player so and still asks the network, which loads.
TEST_F(WithMessageBox, ARewardedRequestWithNoVideoReadyTellsThePlayer) {
    // Initialized is set by hand so that both requests pass the first check and only rewardedReady
    // decides whether a message appears.
    ads->Initialized = true;
    ads->rewardedReady = true;
    ads->ShowRewardedVideoAd([] {});
    // The ready case comes first, while no message has been shown yet; after the other case the
    // text would no longer be empty.
    EXPECT_EQ(MessageShown(), "") << "a ready video needs no message";
    ads->rewardedReady = false;
    ads->ShowRewardedVideoAd([] {});
    EXPECT_EQ(MessageShown(), AdManager::kNoVideoMessage);
    // Both requests are counted, so the message comes in addition to the network call and does not
    // replace it.
    EXPECT_EQ(ads->calls.rewardedShows, 2);
}

// Fixture for the callback and pacing rules. Initialized is raised after the base SetUp, because
// requests made without it are dropped and their callbacks never run.
class RewardTest : public AdManagerFixture {
protected:
    void SetUp() override {
        AdManagerFixture::SetUp();
        ads->Initialized = true;
    }
};

// A report only marks a reward as pending, and the next frame consumes the mark. Two reports
// before that frame therefore merge into one payment.
TEST_F(RewardTest, TwoReportsBeforeAFrameRunTheCallbackOnce) {
    int rewards = 0;
    ads->ShowRewardedVideoAd([&] { ++rewards; });
    EXPECT_EQ(ads->calls.rewardedShows, 1);
    ads->ExecuteReward();
    ads->ExecuteReward();
    EXPECT_EQ(rewards, 0) << "the reward runs in the frame step, not in the report";
    // Three frames rather than one, so that a second payment left over for a later frame would be
    // caught.
    app.StepFrames(3);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads->rewardPending());
}

// One callback is held at a time: the second request replaces the first, whose callback is then
// never paid, even though both were asked for before the report.
TEST_F(RewardTest, TheLatestRequestsCallbackWins) {
    int first = 0, second = 0;
    ads->ShowRewardedVideoAd([&] { ++first; });
    ads->ShowRewardedVideoAd([&] { ++second; });
    ads->ExecuteReward();
    app.StepFrames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The frame must clear the pending mark even when there is no callback to run. If it stayed set,
// the next request would be paid at once, with no report of its own.
TEST_F(RewardTest, AReportWithNoCallbackOnlyClearsTheFlag) {
    ads->ExecuteReward();
    app.StepFrames(1);
    EXPECT_FALSE(ads->rewardPending());
    int rewards = 0;
    ads->ShowRewardedVideoAd([&] { ++rewards; });
    app.StepFrames(2);
    EXPECT_EQ(rewards, 0) << "an old report paid the new request";
}

// A callback pays once. A later report with no new request (a second video
// of the old request, or a duplicate notice) must not pay again, and a
// callback that throws must not run again every frame.
TEST_F(RewardTest, ACallbackRunsOnceWhateverComesAfter) {
    int paid = 0;
    ads->ShowRewardedVideoAd([&] { ++paid; });
    ads->ExecuteReward();
    app.StepFrames(1);
    // The payment above used up the callback, so this report finds nothing to run and paid stays
    // at 1.
    ads->ExecuteReward();
    app.StepFrames(2);
    EXPECT_EQ(paid, 1) << "a report without a new request paid the old callback again";

    int throws = 0;
    ads->ShowRewardedVideoAd([&] {
        ++throws;
        throw std::runtime_error("the reward failed");
    });
    ads->ExecuteReward();
    // Recording starts before the frames run, because the exception is caught and logged inside
    // the frame step instead of reaching the test.
    LogRecorder quiet;
    app.StepFrames(3);
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(quiet.Count(LogType::Exception, "the reward failed"), 1);
}

// A callback may ask for the next video; that request's reward, reported
// while the first callback runs, is paid on the next frame with its own callback.
TEST_F(RewardTest, ARequestMadeInsideTheCallbackKeepsItsOwnReward) {
    // Frame 1 runs the first callback, which stores a new callback and reports its reward. The
    // manager therefore has to take the callback and clear the mark before the call; clearing them
    // afterwards would wipe out what the call just set. Frame 2 then pays second.
    int first = 0, second = 0;
    ads->ShowRewardedVideoAd([&] {
        ++first;
        ads->ShowRewardedVideoAd([&] { ++second; });
        ads->ExecuteReward();
    });
    ads->ExecuteReward();
    app.StepFrames(1);
    EXPECT_EQ(first, 1);
    app.StepFrames(1);
    EXPECT_EQ(second, 1) << "the reward reported during the first callback was lost";
    EXPECT_EQ(first, 1);
}

// The player taps Back while the video's reward is on its way: the screen
// that asked is gone, and its callback must not run on it.
TEST_F(RewardTest, ACallbackWhoseOwnerIsGoneIsSkipped) {
    struct Screen : Component {
        int paid = 0;
    };
    Screen* screen = GameObject::Create("Screen")->AddComponent<Screen>();
    // Counted outside the component, so the result can still be read once the screen has been
    // destroyed.
    int calls = 0;
    ads->ShowRewardedVideoAd(
        [&calls, screen] {
            ++calls;
            ++screen->paid;
        },
        screen);
    // The owner, passed as the second argument of the request, goes away between the request and
    // the report. The callback writes through its pointer, so running it now would touch a
    // destroyed object.
    Object::Destroy(screen->gameObject());
    ads->ExecuteReward();
    app.StepFrames(2);
    EXPECT_EQ(calls, 0);

    Screen* next = GameObject::Create("Next")->AddComponent<Screen>();
    ads->ShowRewardedVideoAd([next] { ++next->paid; }, next);
    ads->ExecuteReward();
    app.StepFrames(1);
    EXPECT_EQ(next->paid, 1) << "a live owner's callback runs";
}

TEST_F(RewardTest, WithTheInitialCountZeroEveryRequestAsksToShow) {
    // Passing no callbacks still installs the wrapper in OnInterstitialAdShow that resets the
    // counter. Without this call the slot would be empty, as the next test checks.
    ads->SetInterstitialEvents(nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 4; ++i) {
        ads->ShowInterstitialAd();
        Invoke(ads->OnInterstitialAdShow);  // it opened: the counter goes back to 0
    }
    EXPECT_EQ(ads->calls.interstitialShows, 4);
    EXPECT_EQ(ads->calls.interstitialLoads, 0) << "step 3 (pass over, preload) ran with the counter at 0";
    EXPECT_EQ(ads->interstitialShowCounter(), 0);
}

// The interstitial's opened slot keeps its wrapper even without a user callback, because the
// pacing counter depends on it. The closed slot and the four rewarded slots have no such duty and
// become empty when given null.
TEST_F(RewardTest, TheOpenedSlotAlwaysHoldsAWrapperAndAbsentCallbacksClear) {
    EXPECT_FALSE(ads->OnInterstitialAdShow) << "no wrapper before the first call";
    int shown = 0, closed = 0;
    ads->SetInterstitialEvents(nullptr, nullptr, [&] { ++shown; }, [&] { ++closed; });
    Invoke(ads->OnInterstitialAdShow);
    Invoke(ads->OnIntersititalAdClose);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, 1);
    ads->SetInterstitialEvents(nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(ads->OnInterstitialAdShow);
    EXPECT_FALSE(ads->OnIntersititalAdClose);
    Invoke(ads->OnInterstitialAdShow);
    // The wrapper ran again but no longer holds the old callback, so the count stays at 1.
    EXPECT_EQ(shown, 1);

    ads->SetRewardedEvents([] {}, [] {}, [] {}, [] {});
    EXPECT_TRUE(ads->OnRewardedAdLoaded && ads->OnRewardedAdFailedToLoad && ads->OnRewardedAdShow &&
                ads->OnRewardedAdClose);
    ads->SetRewardedEvents(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(ads->OnRewardedAdLoaded || ads->OnRewardedAdFailedToLoad || ads->OnRewardedAdShow ||
                 ads->OnRewardedAdClose);
}

// ---- unit identifiers

AdManager::AdProviderData AdMobUnits() {
    using Type = AdManager::AdUnitType;
    AdManager::AdProviderData admob;
    admob.AdProvider = AdManager::AdProvider::AdMob;
    admob.AdUnits.push_back({Type::Banner,
                             {{RuntimePlatform::Android, "android-banner"}, {RuntimePlatform::IPhonePlayer, "ios-banner"}},
                             "test-banner"});
    // Only Android has an interstitial unit and no rewarded unit is listed, which gives the table
    // below a missing platform and a missing type to ask for.
    admob.AdUnits.push_back({Type::Interstitial, {{RuntimePlatform::Android, "android-interstitial"}}, "test-interstitial"});
    return admob;
}

TEST_F(AdManagerTest, UnitIdentifiersByProviderTypeAndPlatform) {
    using Provider = AdManager::AdProvider;
    using Type = AdManager::AdUnitType;
    ads->_AdProviderUnits = {AdMobUnits()};
    struct Case {
        bool testMode;
        RuntimePlatform platform;
        Provider provider;
        Type type;
        std::optional<std::string> expected;
    } cases[] = {
        {false, RuntimePlatform::Android, Provider::AdMob, Type::Banner, "android-banner"},
        {false, RuntimePlatform::IPhonePlayer, Provider::AdMob, Type::Banner, "ios-banner"},
        {false, RuntimePlatform::LinuxPlayer, Provider::AdMob, Type::Banner, std::nullopt},  // no entry: absent
        {false, RuntimePlatform::IPhonePlayer, Provider::AdMob, Type::Interstitial, std::nullopt},
        {true, RuntimePlatform::LinuxPlayer, Provider::AdMob, Type::Banner, "test-banner"},  // every platform
        {true, RuntimePlatform::IPhonePlayer, Provider::AdMob, Type::Interstitial, "test-interstitial"},
        {true, RuntimePlatform::Android, Provider::AdMob, Type::RewardedVideo, std::nullopt},  // type not configured
        {true, RuntimePlatform::Android, Provider::Facebook, Type::Banner, std::nullopt},  // provider not configured
        {false, RuntimePlatform::Android, Provider::OtherNetwork, Type::Banner, std::nullopt},
    };
    for (const Case& c : cases) {
        // Mode and platform are set anew for each case, since the lookup depends on both as well
        // as on its two arguments.
        ads->_TestMode = c.testMode;
        Device::SetRuntimePlatform(c.platform);
        EXPECT_EQ(ads->GetUnitID(c.provider, c.type), c.expected)
            << "test mode " << c.testMode << ", platform " << static_cast<int>(c.platform) << ", provider "
            << static_cast<int>(c.provider) << ", type " << static_cast<int>(c.type);
    }
    // Leaves the platform at LinuxPlayer for whatever runs next, instead of at the last case's
    // Android.
    Device::SetRuntimePlatform(RuntimePlatform::LinuxPlayer);
}

TEST_F(AdManagerTest, TheFirstMatchingProviderAndUnitAnswer) {
    using Type = AdManager::AdUnitType;
    // The three competing banner entries carry different test identifiers, so the answer shows
    // which one was used: test-banner can only come from the first unit of the first provider.
    AdManager::AdProviderData later = AdMobUnits();
    later.AdUnits[0].TestingUnitID = "later-banner";
    AdManager::AdProviderData first = AdMobUnits();
    first.AdUnits.push_back({Type::Banner, {}, "second-banner-entry"});
    ads->_AdProviderUnits = {first, later};
    ads->_TestMode = true;
    EXPECT_EQ(ads->GetUnitID(AdManager::AdProvider::AdMob, Type::Banner), "test-banner");
}

// ---- the banner routine

TEST_F(AdManagerTest, TwoComponentsRunningTheBannerRoutineSendTwoRequestsPerPeriod) {
    ads->Initialized = true;
    Component* menu = GameObject::Create("Menu")->AddComponent<Component>();
    Component* game = GameObject::Create("Game")->AddComponent<Component>();
    menu->StartRoutine(ads->LoadBannerEverySeconds(1.0f, BannerPosition::Bottom));
    game->StartRoutine(ads->LoadBannerEverySeconds(1.0f, BannerPosition::Top));
    EXPECT_EQ(ads->calls.banners.size(), 2u) << "the first request is made as the routine starts";
    app.StepSeconds(3.05f);
    // Two requests at the start, then one from each routine at 1, 2 and 3 seconds: 2 + 2 * 3 = 8.
    // The extra 0.05 s makes sure the third period has ended.
    EXPECT_EQ(ads->calls.banners.size(), 8u);

    // It belongs to the component that started it: gone with it.
    Object::Destroy(game->gameObject());
    app.StepFrames(1);
    // Counted after the frame that follows the destruction, so only later requests are compared.
    // Two seconds then add 2 from the menu's routine; with both still running it would be 4.
    const std::size_t before = ads->calls.banners.size();
    app.StepSeconds(2.0f);
    EXPECT_EQ(ads->calls.banners.size(), before + 2);
    for (std::size_t i = before; i < ads->calls.banners.size(); ++i)
        EXPECT_EQ(ads->calls.banners[i], BannerPosition::Bottom);
}

TEST_F(AdManagerTest, AStoppedBannerRoutineSendsNoMore) {
    ads->Initialized = true;
    Component* menu = GameObject::Create("Menu")->AddComponent<Component>();
    RoutineHandle handle = menu->StartRoutine(ads->LoadBannerEverySeconds(6.0f, BannerPosition::Bottom));
    app.StepSeconds(6.1f);
    // One request at the start and one at 6 seconds.
    EXPECT_EQ(ads->calls.banners.size(), 2u);
    menu->StopRoutine(handle);
    // Long enough for two more periods, at 12 and 18 seconds, had the routine gone on.
    app.StepSeconds(13.0f);
    EXPECT_EQ(ads->calls.banners.size(), 2u);
}

}  // namespace
