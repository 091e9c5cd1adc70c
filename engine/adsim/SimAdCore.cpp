/*
 * Carries loads and events from the calling thread to the network's worker and on to the sink.
 * Load and Post schedule tasks that hold the ad alive, and Emit delivers one event at a time. Once
 * StopNotifications has set the released flag, nothing more is delivered.
 */
#include "engine/adsim/SimAdCore.h"

#include "engine/adsim/SimState.h"

SimAdCore::SimAdCore(AdSim::Network network, bool hasUnit) : networkId_(network), hasUnit_(hasUnit) {}

SimNetwork& SimAdCore::network() const { return Sim().network(networkId_); }

void SimAdCore::SetSink(AdSink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

void SimAdCore::Load() {
    if (released_) return;
    const AdSim::Config config = Sim().config();
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        // If a second load starts before the first ends, the first returns with 1 while the
        // counter is 2 and is ignored.
        generation = ++loadGeneration_;
        LoadStarted();
    }
    // Without a unit no number is drawn, so such loads do not shift the seeded sequence.
    const bool filled = hasUnit_ && network().DrawFill(config.fill);
    auto self = shared_from_this();
    network().Schedule(Sim().clock.Now() + SimSeconds(config.latency),
                       [self, generation, filled] { self->FinishLoad(generation, filled); });
}

void SimAdCore::FinishLoad(std::uint64_t generation, bool filled) {
    {
        std::lock_guard lock(mutex_);
        // A later load replaced this one, or the ad is released: nothing counts.
        if (generation != loadGeneration_ || released_) return;
        LoadEnded(filled);
    }
    if (filled)
        Emit(AdEvent::Loaded);
    else
        Emit(AdEvent::FailedToLoad, hasUnit_ ? "No fill" : "No ad unit identifier");
    // Called without the lock, because a banner's Refresh takes it again.
    AfterLoad(filled);
}

void SimAdCore::Post(SimTime due, AdEvent event, const std::string& detail) {
    auto self = shared_from_this();
    network().Schedule(due, [self, event, detail] { self->Emit(event, detail); });
}

void SimAdCore::Emit(AdEvent event, const std::string& detail) {
    std::lock_guard delivering(deliverMutex_);
    if (released_) return;
    AdSink sink;
    {
        std::lock_guard lock(mutex_);
        // Copied so the handler runs without mutex_ and may itself load or replace the sink.
        sink = sink_;
    }
    if (sink) sink(event, detail);
}

void SimAdCore::StopNotifications() {
    released_ = true;
    // Waits for a delivery in progress to finish. On the worker the caller may be inside that
    // delivery, and waiting would deadlock.
    if (!network().OnWorker()) std::lock_guard wait(deliverMutex_);
}
