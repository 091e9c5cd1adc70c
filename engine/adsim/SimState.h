#pragma once
// The simulated networks' shared state: settings, clock, screen and the two
// delivery threads, made on first use and kept for the process.

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/adsim/AdSim.h"
#include "engine/adsim/SimClock.h"
#include "engine/adsim/SimNetwork.h"
#include "engine/adsim/SimScreen.h"

struct SimState {
    SimClock clock;
    SimScreen screen;
    SimNetwork adKit{clock, 0x41644b69u};
    SimNetwork placementAds{clock, 0x506c4164u};

    AdSim::Config config() const {
        std::lock_guard lock(configMutex);
        return configValue;
    }
    SimNetwork& network(AdSim::Network n) { return n == AdSim::Network::AdKit ? adKit : placementAds; }

    mutable std::mutex configMutex;
    AdSim::Config configValue;

    // The second network's full-screen ads since the last Configure, each
    // with whether it has been disposed.
    std::mutex disposalMutex;
    std::vector<std::shared_ptr<const std::atomic<bool>>> placementDisposals;
};

SimState& Sim();
