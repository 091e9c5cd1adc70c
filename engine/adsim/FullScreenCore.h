#pragma once
// The life of one simulated interstitial or rewarded video, shared by both
// networks: load, show as the overlay, count down, earn the reward at the
// end, close. The public ad classes of each network translate its
// notifications into their handlers.

#include <atomic>
#include <cstdint>

#include "engine/adsim/SimAdCore.h"

class FullScreenCore : public SimAdCore {
public:
    FullScreenCore(AdSim::Network network, AdSim::AdKind kind, bool hasUnit);

    // Android's activity ends after every close (the second network reports it).
    void SetActivityDestroyedAfterClose(bool on) { activityDestroyedAfterClose_ = on; }
    bool IsLoaded() const { return loaded_.load(); }
    enum class ShowResult { Shown, NotLoaded, Busy };
    ShowResult Show();
    // Reports that a show could not happen, from the network's thread.
    void ReportShowFailure(const std::string& reason);
    // No notification follows once this returns; takes the ad off screen if it shows.
    void Release();

private:
    void LoadStarted() override { loaded_ = false; }
    void LoadEnded(bool filled) override {
        if (filled) loaded_ = true;
    }
    void CountdownEnd(std::uint64_t show);
    // `at` is when the close happens on the sim clock: now for the player's
    // tap, the scheduled time for the network's own close.
    void Close(std::uint64_t show, SimTime at);
    void Click(std::uint64_t show);

    const AdSim::AdKind kind_;
    bool activityDestroyedAfterClose_ = false;
    std::uint64_t showId_ = 0;  // the overlay session now on screen, 0 for none
    SimTime showEnd_ = 0;
    bool rewardSettled_ = false;  // earned or forfeited for the show now on screen
    std::atomic<bool> loaded_{false};
};
