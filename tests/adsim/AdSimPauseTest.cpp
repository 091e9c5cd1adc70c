// While the app is in the background the ads' wall clock stands still: a
// shown ad does not run out and no load completes while nobody sees the game.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/adsim/AdSim.h"
#include "engine/adsim/SimClock.h"
#include "engine/headless/HeadlessApp.h"
#include "platform/ads.h"
#include "platform/device.h"

namespace {

using namespace std::chrono_literals;

// Pausing freezes the reading, and resuming continues from the frozen value, so the time spent
// paused is left out.
TEST(SimClockPause, APausedWallClockStandsStillAndGoesOnFromThereWithoutTheGap) {
    SimClock clock;
    clock.SetPaused(true);
    const SimTime frozen = clock.Now();
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(clock.Now(), frozen);
    // The deadline is one microsecond ahead, yet the wait reported for it exceeds a minute because
    // the clock is not moving towards it.
    EXPECT_GT(clock.Until(frozen + 1), std::chrono::minutes(1)) << "nothing falls due on a stopped clock";

    // Read before the clock resumes, and compared after its reading is taken, so the measured span
    // encloses the clock's own and a slow machine cannot break the upper bound. The extra 1 allows
    // for rounding to whole microseconds.
    const auto resumed = std::chrono::steady_clock::now();
    clock.SetPaused(false);
    const SimTime after = clock.Now();
    const auto sinceResume = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - resumed);
    EXPECT_GE(after, frozen);
    EXPECT_LE(after - frozen, sinceResume.count() + 1) << "the 30 ms of the pause were counted";
}

TEST(SimClockPause, SwitchingToTheManualClockWhilePausedKeepsItsTime) {
    SimClock clock;
    clock.SetPaused(true);
    const SimTime frozen = clock.Now();
    clock.SetManual(true);
    EXPECT_EQ(clock.Now(), frozen);
    clock.Advance(0.5);
    EXPECT_EQ(clock.Now(), frozen + SimSeconds(0.5)) << "the manual clock moves by Advance, paused or not";
    clock.SetManual(false);
    EXPECT_EQ(clock.Now(), frozen + SimSeconds(0.5)) << "back on the stopped wall clock, from the same time";
}

class AdSimPause : public ::testing::Test {
protected:
    void SetUp() override {
        AdSim::Configure({.latency = 0.05, .fill = 1.0});
        AdSim::SetManualClock(false);
    }
    void TearDown() override {
        // The pause and the settings are shared state, so they are undone here even when an
        // assertion ends the test early.
        Application::RaisePause(false);
        AdSim::SetPaused(false);
        AdSim::Configure({});
    }
    // Polls in real time and returns as soon as the load is done; the full limit is spent only on
    // failure.
    static bool LoadedWithin(const AdKit::Rewarded& ad, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!ad.IsLoaded() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(2ms);
        return ad.IsLoaded();
    }
};

TEST_F(AdSimPause, ALoadUnderWayCompletesOnlyAfterTheAppComesBack) {
    HeadlessApp app;
    // A headless app plays ads in game time, so the wall clock is selected again once the app
    // exists.
    AdSim::SetManualClock(false);  // the window's real-time ads
    auto ad = AdKit::Rewarded::Create("unit");
    // Paused before the load starts, so the 50 ms latency cannot run out first.
    Application::RaisePause(true);
    ad->Load(AdKit::DefaultRequest());
    std::this_thread::sleep_for(200ms);  // four times its latency
    EXPECT_FALSE(ad->IsLoaded()) << "the load finished while the app was in the background";

    Application::RaisePause(false);
    EXPECT_TRUE(LoadedWithin(*ad, 10s));
}

}  // namespace
