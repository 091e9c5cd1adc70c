#include "engine/adsim/BannerCore.h"

#include "engine/adsim/SimState.h"

BannerCore::BannerCore(AdSim::Network network, bool top, bool hasUnit)
    : networkId_(network), hasUnit_(hasUnit), id_(Sim().screen.NewId()), top_(top) {}

void BannerCore::SetSink(AdSink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

void BannerCore::Load() {
    if (released_) return;
    const AdSim::Config config = Sim().config();
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        generation = ++loadGeneration_;
    }
    SimNetwork& network = Sim().network(networkId_);
    const bool filled = hasUnit_ && network.DrawFill(config.fill);
    auto self = shared_from_this();
    network.Schedule(Sim().clock.Now() + SimSeconds(config.latency),
                     [self, generation, filled] { self->FinishLoad(generation, filled); });
}

void BannerCore::FinishLoad(std::uint64_t generation, bool filled) {
    bool cameOn = false;
    {
        std::lock_guard lock(mutex_);
        if (generation != loadGeneration_ || released_) return;
        if (filled) hasContent_ = true;
    }
    if (filled) {
        Emit(AdEvent::Loaded);
        cameOn = Refresh();
    } else {
        Emit(AdEvent::FailedToLoad, hasUnit_ ? "No fill" : "No ad unit identifier");
    }
    if (cameOn) Emit(AdEvent::Opened);
}

void BannerCore::Show(bool top) {
    {
        std::lock_guard lock(mutex_);
        top_ = top;
    }
    Show();
}

void BannerCore::Show() {
    if (released_) return;
    {
        std::lock_guard lock(mutex_);
        shown_ = true;
    }
    if (Refresh()) {
        // The impression is reported from the network's thread, like every notification.
        auto self = shared_from_this();
        Sim().network(networkId_).Schedule(Sim().clock.Now(), [self] { self->Emit(AdEvent::Opened); });
    }
}

bool BannerCore::Refresh() {
    std::lock_guard lock(mutex_);
    const bool on = shown_ && hasContent_ && !released_;
    const bool cameOn = on && !onScreen_;
    if (on)
        Sim().screen.ShowBanner(id_, {networkId_, top_});
    else if (onScreen_)
        Sim().screen.HideBanner(id_);
    onScreen_ = on;
    return cameOn;
}

void BannerCore::Release() {
    released_ = true;
    Refresh();
    if (!Sim().network(networkId_).OnWorker()) std::lock_guard wait(deliverMutex_);
}

bool BannerCore::top() const {
    std::lock_guard lock(mutex_);
    return top_;
}

float BannerCore::Height() const { return Sim().screen.BannerHeight(); }

void BannerCore::Emit(AdEvent event, const std::string& detail) {
    std::lock_guard delivering(deliverMutex_);
    if (released_) return;
    AdSink sink;
    {
        std::lock_guard lock(mutex_);
        sink = sink_;
    }
    if (sink) sink(event, detail);
}
