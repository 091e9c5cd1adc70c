// The manager's state that another thread may touch. Run under `make tsan`:
// without atomics these report a data race there.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/ads/FakeAdapter.h"

namespace {

class AdThreads : public AdManagerFixture {
protected:
    void SetUp() override {
        AdManagerFixture::SetUp();
        ads->Initialized = true;
    }
};

TEST_F(AdThreads, ARewardReportedOnAnotherThreadIsPaidOnTheFrameThread) {
    const std::thread::id frameThread = std::this_thread::get_id();
    std::atomic<int> paid{0};
    std::atomic<bool> offThread{false};
    auto pay = [&] {
        if (std::this_thread::get_id() != frameThread) offThread = true;
        ++paid;
    };
    ads->ShowRewardedVideoAd(pay);
    std::atomic<bool> stop{false};
    std::thread sdk([&] {
        while (!stop) {
            ads->ExecuteReward();
            std::this_thread::yield();
        }
    });
    // Requests and frames go on until a few rewards crossed over (the
    // thread may take a while to start on a busy machine).
    int requests = 1;
    for (; paid < 20 && requests < 1000000; ++requests) {
        ads->ShowRewardedVideoAd(pay);
        app.StepFrames(1);
    }
    stop = true;
    sdk.join();
    app.StepFrames(1);
    EXPECT_GE(paid.load(), 20);
    EXPECT_LE(paid.load(), requests) << "one payment per request at most";
    EXPECT_FALSE(offThread.load());
}

TEST_F(AdThreads, ThePacingCounterIsResetFromAnotherThreadWhileRequestsRun) {
    ads->SetInterstitialEvents(nullptr, nullptr, nullptr, nullptr);
    Callback opened = ads->OnInterstitialAdShow;
    std::atomic<bool> stop{false};
    std::thread sdk([&] {
        while (!stop) {
            opened();
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 500; ++i) ads->ShowInterstitialAd();
    stop = true;
    sdk.join();
    EXPECT_EQ(ads->calls.interstitialShows, 500);
    EXPECT_EQ(ads->interstitialShowCounter(), 0);
}

}  // namespace
