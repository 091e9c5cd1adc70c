#pragma once
// What every simulated ad has, whatever its kind: the sink its network's
// notifications go to, a load that ends after the latency with the fill
// chance, and release. A task the ad schedules holds it alive, so a game that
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

class SimAdCore : public std::enable_shared_from_this<SimAdCore> {
public:
    // An ad with no unit fails every load.
    SimAdCore(AdSim::Network network, bool hasUnit);
    virtual ~SimAdCore() = default;

    void SetSink(AdSink sink);
    void Load();

protected:
    // Under mutex_: a load starts, or its outcome (still the latest load's) arrives.
    virtual void LoadStarted() {}
    virtual void LoadEnded(bool filled) = 0;
    // Outside the lock, after the loaded or failed notification.
    virtual void AfterLoad(bool filled) { (void)filled; }

    // Delivers now, on the network's thread (where every caller of it runs).
    void Emit(AdEvent event, const std::string& detail = {});
    // Delivers from the network's thread at `due`.
    void Post(SimTime due, AdEvent event, const std::string& detail = {});
    // No notification follows: marks the ad released and waits for one being
    // delivered on the network's thread (unless called from it).
    void StopNotifications();
    bool released() const { return released_.load(); }
    SimNetwork& network() const;
    template <class T>
    std::shared_ptr<T> Self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

    const AdSim::Network networkId_;
    const bool hasUnit_;
    mutable std::mutex mutex_;

private:
    void FinishLoad(std::uint64_t generation, bool filled);

    AdSink sink_;
    std::uint64_t loadGeneration_ = 0;
    std::atomic<bool> released_{false};
    std::mutex deliverMutex_;  // held while a notification runs
};
