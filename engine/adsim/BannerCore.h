#pragma once
// One simulated banner, shared by both networks: a load fills after the
// latency with the fill chance; the banner is on screen while it has content,
// has been shown and is not released. A failed refresh keeps the content it
// had.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/adsim/FullScreenCore.h"

class BannerCore : public std::enable_shared_from_this<BannerCore> {
public:
    BannerCore(AdSim::Network network, bool top, bool hasUnit);

    void SetSink(AdSink sink);
    void Load();
    void Show(bool top);
    void Show();
    void Release();
    bool top() const;
    float Height() const;

private:
    void FinishLoad(std::uint64_t generation, bool filled);
    void Emit(AdEvent event, const std::string& detail = {});
    // Puts the banner on screen or takes it off, as its state says; true
    // when it has just come on.
    bool Refresh();

    const AdSim::Network networkId_;
    const bool hasUnit_;
    const std::uint64_t id_;
    mutable std::mutex mutex_;
    AdSink sink_;
    bool top_;
    bool shown_ = false;
    bool hasContent_ = false;
    bool onScreen_ = false;
    std::uint64_t loadGeneration_ = 0;
    std::atomic<bool> released_{false};
    std::mutex deliverMutex_;
};
