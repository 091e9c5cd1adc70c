// The simulated networks under the headless backend: ads play in game time,
// what falls due in a frame reaches the frame thread by the next frame, and
// a shown ad keeps the pointer from the game.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/adsim/AdSim.h"
#include "engine/headless/HeadlessApp.h"
#include "platform/ads.h"
#include "platform/thread.h"

namespace {

class AdSimHeadless : public ::testing::Test {
protected:
    void SetUp() override { AdSim::Configure({.latency = 0.5, .fill = 1.0, .duration = 2.0}); }
    void TearDown() override { AdSim::Configure({}); }
    // A rewarded video whose notices are handed to the frame thread, as an adapter does.
    std::shared_ptr<AdKit::Rewarded> MakeRewarded() {
        auto ad = AdKit::Rewarded::Create("unit");
        FramePoster poster = FrameThread::Poster();
        auto onFrame = [this, poster](const char* what) {
            return [this, poster, what] {
                offFrameThread = offFrameThread && std::this_thread::get_id() != frameThread;
                poster.Post([this, what] { seen.push_back(what); });
            };
        };
        ad->SetHandlers({.loaded = onFrame("loaded"),
                         .opened = onFrame("opened"),
                         .rewardEarned = [f = onFrame("reward")](const AdKit::EarnedReward&) { f(); },
                         .closed = onFrame("closed")});
        return ad;
    }
    HeadlessApp app;  // 60 frames a second
    std::thread::id frameThread = std::this_thread::get_id();
    std::atomic<bool> offFrameThread{true};
    std::vector<std::string> seen;  // frame thread only
};

TEST_F(AdSimHeadless, ALoadLandsOnTheFrameThreadInTheFrameAfterItsLatencyOfGameTime) {
    auto ad = MakeRewarded();
    ad->Load(AdKit::DefaultRequest());
    app.StepFrames(30);  // 0.5 s: due at the end of the 30th frame
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(ad->IsLoaded());
    app.StepFrames(1);
    EXPECT_EQ(seen, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(offFrameThread);
}

TEST_F(AdSimHeadless, WhileAnAdShowsTheGameGetsNoPointerAndTheCloseControlEndsIt) {
    auto ad = MakeRewarded();
    ad->Load(AdKit::DefaultRequest());
    app.StepSeconds(0.6f);
    ad->Show();
    app.StepFrames(1);
    ASSERT_TRUE(AdSim::Overlay());
    app.PointerDown({270, 300});
    app.StepFrames(1);
    EXPECT_FALSE(app.world().input().pointerDown());
    EXPECT_FALSE(app.world().input().pointerHeld());
    app.PointerUp({270, 300});
    app.StepSeconds(2.0f);  // played to the end

    Rect close = AdSim::Overlay()->layout.closeButton;
    Vector2 centre{close.x + close.width / 2, close.y + close.height / 2};
    app.PointerDown(centre);
    app.PointerUp(centre);
    app.StepFrames(2);
    EXPECT_FALSE(AdSim::Overlay());
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opened", "reward", "closed"}));

    app.PointerDown({270, 300});
    app.StepFrames(1);
    EXPECT_TRUE(app.world().input().pointerDown()) << "with the ad gone the game has the pointer again";
}

// The world's safe area reaches the networks: the close control of a shown
// ad lies inside it, and a finger's tap there closes the ad.
TEST_F(AdSimHeadless, TheCloseControlFollowsTheWorldsSafeArea) {
    const Rect safe{0, 40, 540, 840};
    app.world().SetSafeArea(safe);
    auto ad = MakeRewarded();
    ad->Load(AdKit::DefaultRequest());
    app.StepSeconds(0.6f);
    ad->Show();
    app.StepFrames(1);
    ASSERT_TRUE(AdSim::Overlay());
    Rect close = AdSim::Overlay()->layout.closeButton;
    EXPECT_LE(close.yMax(), safe.yMax());
    EXPECT_GE(close.y, safe.y);
    Vector2 centre{close.x + close.width / 2, close.y + close.height / 2};
    app.PointerDown(centre);
    app.PointerUp(centre);
    app.StepFrames(2);
    EXPECT_FALSE(AdSim::Overlay());
}

}  // namespace
