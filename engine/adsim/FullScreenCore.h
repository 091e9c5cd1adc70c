#pragma once
// The life of one simulated interstitial or rewarded video, shared by both
// networks: load after the latency with the fill chance, show as the
// overlay, count down, earn the reward at the end, close. The public ad
// classes of each network translate its notifications into their handlers.
//
// The core is kept alive by every task it has scheduled, so a game that
// drops its last reference still gets the notifications under way.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/adsim/AdSim.h"
#include "engine/adsim/SimClock.h"

class SimNetwork;

enum class AdEvent { Loaded, FailedToLoad, Opened, FailedToShow, Clicked, RewardEarned, Closed, ActivityDestroyed };
using AdSink = std::function<void(AdEvent, const std::string& detail)>;

class FullScreenCore : public std::enable_shared_from_this<FullScreenCore> {
public:
    // An ad with no unit fails every load.
    FullScreenCore(AdSim::Network network, AdSim::AdKind kind, bool hasUnit);

    void SetSink(AdSink sink);
    // Android's activity ends after every close (the second network reports it).
    void SetActivityDestroyedAfterClose(bool on) { activityDestroyedAfterClose_ = on; }
    void Load();
    bool IsLoaded() const { return loaded_.load(); }
    enum class ShowResult { Shown, NotLoaded, Busy };
    ShowResult Show();
    // No notification follows once this returns (one being delivered on
    // another thread is waited for); takes the ad off screen if it shows.
    void Release();
    // Reports that a show could not happen, from the network's thread.
    void ReportShowFailure(const std::string& reason);

private:
    void FinishLoad(std::uint64_t generation, bool filled);
    void CountdownEnd(std::uint64_t show);
    // `at` is when the close happens on the sim clock: now for the player's
    // tap, the scheduled time for the network's own close.
    void Close(std::uint64_t show, SimTime at);
    void Click(std::uint64_t show);
    void Emit(AdEvent event, const std::string& detail = {});
    void Post(SimTime due, AdEvent event, const std::string& detail = {});
    SimNetwork& network() const;

    const AdSim::Network networkId_;
    const AdSim::AdKind kind_;
    const bool hasUnit_;
    bool activityDestroyedAfterClose_ = false;

    mutable std::mutex mutex_;
    AdSink sink_;
    std::uint64_t loadGeneration_ = 0;
    std::uint64_t showId_ = 0;  // the overlay session now on screen, 0 for none
    SimTime showEnd_ = 0;
    bool rewardSettled_ = false;  // earned or forfeited for the show now on screen
    std::atomic<bool> loaded_{false};
    std::atomic<bool> released_{false};
    std::mutex deliverMutex_;  // held while a notification runs
};
