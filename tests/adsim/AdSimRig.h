#pragma once
// A fixture for the simulated ad networks: a manual clock the test moves,
// settings of its own, and a recorder of every notification with the
// thread it arrived on.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/adsim/AdSim.h"
#include "platform/device.h"

class AdSimRig : public ::testing::Test {
protected:
    void SetUp() override {
        AdSim::SetManualClock(true);
        AdSim::SetScreenSize(540, 960);
        AdSim::Configure(config);
    }
    void TearDown() override {
        AdSim::Configure({});
        Device::SetRuntimePlatform(RuntimePlatform::LinuxPlayer);
    }
    void Use(const AdSim::Config& c) {
        config = c;
        AdSim::Configure(c);
    }
    // Moves the clock and waits until everything due has been delivered.
    void Pass(double seconds) {
        AdSim::Advance(seconds);
        AdSim::Settle();
    }

    // Lets the full-screen ad on screen run: the player closes it
    // `closeAfter` seconds in, or, when negative, it runs well past its end.
    void PlayShownAd(double closeAfter) {
        if (closeAfter >= 0) {
            Pass(closeAfter);
            AdSim::CloseOverlay();
            Pass(0);
        } else {
            Pass(10.0);
        }
    }

    // Every notification, in arrival order.
    struct Recorder {
        void operator()(const std::string& what) {
            std::lock_guard lock(mutex);
            events.push_back(what);
            threads.push_back(std::this_thread::get_id());
        }
        std::vector<std::string> Events() {
            std::lock_guard lock(mutex);
            return events;
        }
        std::size_t Count(const std::string& what) {
            std::lock_guard lock(mutex);
            return static_cast<std::size_t>(std::count(events.begin(), events.end(), what));
        }
        bool AllOffThread(std::thread::id caller) {
            std::lock_guard lock(mutex);
            for (auto id : threads)
                if (id == caller) return false;
            return true;
        }
        std::mutex mutex;
        std::vector<std::string> events;
        std::vector<std::thread::id> threads;
    };

    AdSim::Config config;
};
