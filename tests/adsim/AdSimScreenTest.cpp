// What the simulated networks put on screen: banners at their edge with
// their height, and the overlay's hold on pointer input.

#include "platform/ads.h"
#include "tests/adsim/AdSimRig.h"

class AdSimScreenTest : public AdSimRig {};

// Show may come before the load completes: the request is remembered and the banner appears when
// the load lands. Destroy is final, so the same load and show calls afterwards bring nothing back.
TEST_F(AdSimScreenTest, AFirstNetworkBannerAppearsAtItsEdgeOnceLoadedAndShownAndGoesWhenDestroyed) {
    for (AdKit::ScreenEdge edge : {AdKit::ScreenEdge::Bottom, AdKit::ScreenEdge::Top}) {
        auto banner = AdKit::Banner::Create("unit", AdKit::BannerSize::Standard, edge);
        banner->Load(AdKit::DefaultRequest());
        banner->Show();
        EXPECT_TRUE(AdSim::Banners().empty());  // nothing to show before the load completes
        Pass(config.latency);
        auto banners = AdSim::Banners();
        ASSERT_EQ(banners.size(), 1u);
        // 320 x 50 units on a 540-pixel-wide phone: 84.375 pixels high, the full width.
        EXPECT_FLOAT_EQ(banners[0].rect.height, 84.375f);
        // The scale is 540 / 320 = 1.6875, and 50 units times that gives 84.375. The banner's own
        // answer must agree with the rectangle on screen.
        EXPECT_FLOAT_EQ(banner->Height(), 84.375f);
        EXPECT_FLOAT_EQ(banners[0].rect.width, 540.0f);
        // The rectangle's y is its lower edge, measured up from the bottom of the screen: 0 for a
        // bottom banner and 960 - 84.375 = 875.625 for a top one.
        EXPECT_FLOAT_EQ(banners[0].rect.y, edge == AdKit::ScreenEdge::Top ? 960.0f - 84.375f : 0.0f);
        EXPECT_EQ(banners[0].label, "Test banner - AdKit");
        banner->Destroy();
        EXPECT_TRUE(AdSim::Banners().empty());
        banner->Load(AdKit::DefaultRequest());
        banner->Show();
        Pass(config.latency);
        EXPECT_TRUE(AdSim::Banners().empty());  // destroyed for good
    }
}

TEST_F(AdSimScreenTest, ABannerThatFailsToFillShowsNothing) {
    // Use also stores these settings in `config`, so the latency waited for below is the one in
    // force.
    Use({.fill = 0.0});
    auto banner = AdKit::Banner::Create("unit", AdKit::BannerSize::Standard, AdKit::ScreenEdge::Bottom);
    banner->Load(AdKit::DefaultRequest());
    banner->Show();
    Pass(config.latency);
    EXPECT_TRUE(AdSim::Banners().empty());
}

// On this network a completed load alone puts nothing on screen. The banner and its impression
// notice come only with Show.
TEST_F(AdSimScreenTest, TheSecondNetworksBannerReportsItsLoadAndImpressionAndDisposeSilencesIt) {
    Recorder rec;
    auto banner = PlacementAds::Banner::Create("YOUR_PLACEMENT_ID", PlacementAds::BannerSize::Height50);
    banner->SetHandlers({.didLoad = [&] { rec("loaded"); },
                         .didFailWithError = [&](const std::string& e) { rec("failed:" + e); },
                         .willLogImpression = [&] { rec("impression"); }});
    banner->Load();
    Pass(config.latency);
    EXPECT_TRUE(AdSim::Banners().empty());
    banner->Show(PlacementAds::ScreenPosition::Bottom);
    // No time passes, but the impression is delivered on another thread and has to be waited for.
    Pass(0);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"loaded", "impression"}));
    ASSERT_EQ(AdSim::Banners().size(), 1u);
    EXPECT_FALSE(AdSim::Banners()[0].top);
    EXPECT_EQ(AdSim::Banners()[0].label, "Test banner - PlacementAds");

    // Disposing while this second load is under way must both remove the visible banner and
    // suppress the load's notice, which keeps the event count at 2.
    banner->Load();
    banner->Dispose();
    Pass(config.latency);
    EXPECT_TRUE(AdSim::Banners().empty());
    EXPECT_EQ(rec.Events().size(), 2u);
}

// The height is known without a load and follows the shorter side: 540 / 320 * 50 = 84.375 in
// landscape, and 1080 / 320 * 50 = 168.75 on the larger portrait screen.
TEST_F(AdSimScreenTest, ABannerIsFiftyUnitsOfTheShorterSideHighInEitherOrientation) {
    auto banner = PlacementAds::Banner::Create("YOUR_PLACEMENT_ID", PlacementAds::BannerSize::Height50);
    AdSim::SetScreenSize(960, 540);
    EXPECT_FLOAT_EQ(banner->Height(), 84.375f);
    AdSim::SetScreenSize(1080, 1920);
    EXPECT_FLOAT_EQ(banner->Height(), 168.75f);
}

bool Inside(Rect inner, Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

// A 540 x 1170 phone with a notch of 70 pixels and a home bar of 50: each
// banner sits at its safe edge, and the full-screen ad's close control and
// texts lie inside the safe area while its backdrop covers the whole screen.
TEST_F(AdSimScreenTest, BannersAndTheFullScreenAdsControlsStayInsideTheSafeArea) {
    AdSim::SetScreenSize(540, 1170);
    const Rect safe{0, 50, 540, 1050};
    AdSim::SetSafeArea(safe);
    auto bottom = AdKit::Banner::Create("unit", AdKit::BannerSize::Standard, AdKit::ScreenEdge::Bottom);
    auto top = AdKit::Banner::Create("unit", AdKit::BannerSize::Standard, AdKit::ScreenEdge::Top);
    for (auto& banner : {bottom, top}) {
        banner->Load(AdKit::DefaultRequest());
        banner->Show();
    }
    Pass(config.latency);
    auto banners = AdSim::Banners();
    ASSERT_EQ(banners.size(), 2u);
    for (const AdSim::BannerState& b : banners) {
        EXPECT_TRUE(Inside(b.rect, safe)) << (b.top ? "top" : "bottom");
        EXPECT_FLOAT_EQ(b.top ? b.rect.yMax() : b.rect.y, b.top ? safe.yMax() : safe.y);
    }

    auto ad = AdKit::Rewarded::Create("unit");
    ad->Load(AdKit::DefaultRequest());
    Pass(config.latency);
    ad->Show();
    auto overlay = AdSim::Overlay();
    ASSERT_TRUE(overlay);
    const AdSim::OverlayLayout& l = overlay->layout;
    EXPECT_TRUE(Inside(l.closeButton, safe));
    EXPECT_LE(l.closeButton.yMax() + 12.0f * 540.0f / 320.0f, safe.yMax() + 0.01f) << "no margin under the notch";
    for (Vector2 line : {l.title, l.subtitle, l.countdown}) EXPECT_TRUE(safe.Contains(line));
    EXPECT_FLOAT_EQ(l.screen.height, 1170.0f);
    // The close control takes its press where it is drawn.
    const Vector2 centre{l.closeButton.x + l.closeButton.width / 2, l.closeButton.y + l.closeButton.height / 2};
    EXPECT_TRUE(AdSim::TakePointer(AdSim::PointerPhase::Down, centre));
    EXPECT_TRUE(AdSim::TakePointer(AdSim::PointerPhase::Up, centre));
    EXPECT_FALSE(AdSim::Overlay());
}

class AdSimPointerTest : public AdSimRig {
protected:
    // Loads a rewarded video and puts it on screen. A failed ASSERT in here returns from this
    // helper only, so the calling test would carry on.
    void ShowRewarded() {
        ad = PlacementAds::RewardedVideo::Create("YOUR_PLACEMENT_ID");
        ad->SetHandlers({.didClick = [this] { rec("click"); },
                         .didClose = [this] { rec("closed"); },
                         .didSucceed = [this] { rec("reward"); }});
        ad->Load();
        Pass(config.latency);
        ad->Show();
        ASSERT_TRUE(AdSim::Overlay());
    }
    // Computed from the layout for the rig's 540 x 960 screen instead of the live overlay, so it
    // can still be used after the ad has closed.
    Vector2 CloseCentre() {
        Rect r = AdSim::LayoutOverlay(540, 960).closeButton;
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    Recorder rec;
    std::shared_ptr<PlacementAds::RewardedVideo> ad;
};

// TakePointer returns true when the overlay keeps an event and false when the game should receive
// it.
TEST_F(AdSimPointerTest, WithNoOverlayTheGameGetsEveryPointerEvent) {
    using P = AdSim::PointerPhase;
    EXPECT_FALSE(AdSim::TakePointer(P::Down, {100, 100}));
    EXPECT_FALSE(AdSim::TakePointer(P::Move, {110, 100}));
    EXPECT_FALSE(AdSim::TakePointer(P::Up, {110, 100}));
}

TEST_F(AdSimPointerTest, TheOverlayTakesEveryPressAndItsCloseControlClosesTheAd) {
    using P = AdSim::PointerPhase;
    ShowRewarded();
    // A tap on the ad itself is a click and keeps it up.
    EXPECT_TRUE(AdSim::TakePointer(P::Down, {270, 480}));
    // The pointer drifts two pixels between press and release, and the gesture still counts as one
    // click.
    EXPECT_TRUE(AdSim::TakePointer(P::Move, {272, 482}));
    EXPECT_TRUE(AdSim::TakePointer(P::Up, {272, 482}));
    // A press that starts on the close control and leaves it closes nothing.
    EXPECT_TRUE(AdSim::TakePointer(P::Down, CloseCentre()));
    // Released over the ad, this press neither closes it nor adds a second click.
    EXPECT_TRUE(AdSim::TakePointer(P::Up, {270, 480}));
    Pass(0);
    EXPECT_TRUE(AdSim::Overlay());
    EXPECT_EQ(rec.Events(), std::vector<std::string>{"click"});

    // Lets the video finish first, so the close that follows is preceded by the reward.
    Pass(config.duration);
    EXPECT_TRUE(AdSim::TakePointer(P::Down, CloseCentre()));
    EXPECT_TRUE(AdSim::TakePointer(P::Up, CloseCentre()));
    Pass(0);
    EXPECT_FALSE(AdSim::Overlay());
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"click", "reward", "closed"}));
    // The release of the closing press was the overlay's; the next press is the game's.
    EXPECT_FALSE(AdSim::TakePointer(P::Down, CloseCentre()));
}

// A press that began in the game has to end there, or the game would be left believing the pointer
// is still held. The moves in between are withheld, and only the release passes through.
TEST_F(AdSimPointerTest, APressHeldWhenTheAdComesUpIsReleasedToTheGame) {
    using P = AdSim::PointerPhase;
    EXPECT_FALSE(AdSim::TakePointer(P::Down, {100, 100}));
    ShowRewarded();
    EXPECT_TRUE(AdSim::TakePointer(P::Move, {120, 100}));  // the tool does not follow under the ad
    EXPECT_FALSE(AdSim::TakePointer(P::Up, {120, 100}));   // but the game sees the finger lift
}
