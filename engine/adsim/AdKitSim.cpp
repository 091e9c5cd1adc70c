// The first simulated network, behind platform/ads.h's AdKit calls.

#include <memory>

#include "engine/adsim/BannerCore.h"
#include "engine/adsim/FullScreenCore.h"
#include "engine/adsim/SimState.h"
#include "platform/ads.h"

namespace {

constexpr int kNoFill = 3;
constexpr int kInvalidRequest = 1;
constexpr int kAlreadyShowing = 19;

// The error code is picked by comparing the exact text, so this string must match the one the core
// reports; any other wording gives kNoFill.
AdKit::LoadError ErrorFor(const std::string& detail) {
    if (detail == "No ad unit identifier") return {kInvalidRequest, detail};
    return {kNoFill, detail};
}

// Adapts BannerCore to the AdKit::Banner interface. The edge is kept here as well because the core
// is told just whether it is the top one.
class SimBanner final : public AdKit::Banner {
public:
    SimBanner(bool hasUnit, AdKit::ScreenEdge edge)
        : core_(std::make_shared<BannerCore>(AdSim::Network::AdKit, edge == AdKit::ScreenEdge::Top, hasUnit)),
          edge_(edge) {}
    // Destroy releases the core too, so Release can run twice on one banner and has to allow that.
    ~SimBanner() override { core_->Release(); }
    void Load(const AdKit::LoadRequest&) override { core_->Load(); }
    void Show() override { core_->Show(); }
    void Destroy() override { core_->Release(); }
    AdKit::ScreenEdge Edge() const override { return edge_; }
    float Height() const override { return core_->Height(); }

private:
    std::shared_ptr<BannerCore> core_;
    AdKit::ScreenEdge edge_;
};

// Handlers are optional: calling an empty std::function would throw, so each is tested first. An
// event with no case here, such as FailedToShow, is dropped.
void Deliver(const AdKit::Interstitial::Handlers& h, AdEvent event, const std::string& detail) {
    switch (event) {
        case AdEvent::Loaded: if (h.loaded) h.loaded(); break;
        case AdEvent::FailedToLoad: if (h.failedToLoad) h.failedToLoad(ErrorFor(detail)); break;
        case AdEvent::Opened: if (h.opened) h.opened(); break;
        case AdEvent::Closed: if (h.closed) h.closed(); break;
        default: break;
    }
}

void Deliver(const AdKit::Rewarded::Handlers& h, AdEvent event, const std::string& detail) {
    switch (event) {
        case AdEvent::Loaded: if (h.loaded) h.loaded(); break;
        case AdEvent::FailedToLoad: if (h.failedToLoad) h.failedToLoad(ErrorFor(detail)); break;
        case AdEvent::Opened: if (h.opened) h.opened(); break;
        case AdEvent::FailedToShow: if (h.failedToShow) h.failedToShow({kAlreadyShowing, detail}); break;
        // The reward is the same for every rewarded ad: 1 of "coins".
        case AdEvent::RewardEarned: if (h.rewardEarned) h.rewardEarned({"coins", 1}); break;
        case AdEvent::Closed: if (h.closed) h.closed(); break;
        default: break;
    }
}

// The interstitial and the rewarded ad: the same calls, their own handlers.
template <class Base>
class SimFullScreen final : public Base {
public:
    // The kind has to agree with Base, since the core sees the kind and not the template argument.
    SimFullScreen(AdSim::AdKind kind, bool hasUnit)
        : core_(std::make_shared<FullScreenCore>(AdSim::Network::AdKit, kind, hasUnit)) {}
    void SetHandlers(typename Base::Handlers h) override {
        // The closure owns the handlers, and their type picks the Deliver overload at compile
        // time. It does not capture this, so the core can hold it without depending on the
        // wrapper's lifetime.
        core_->SetSink([h = std::move(h)](AdEvent event, const std::string& detail) { Deliver(h, event, detail); });
    }
    void Load(const AdKit::LoadRequest&) override { core_->Load(); }
    bool IsLoaded() const override { return core_->IsLoaded(); }
    void Show() override {
        // Busy is the one result turned into a failure report; any other gets no action here.
        if (core_->Show() == FullScreenCore::ShowResult::Busy) core_->ReportShowFailure("Another ad is on screen");
    }

private:
    std::shared_ptr<FullScreenCore> core_;
};

}  // namespace

namespace AdKit {

void Initialize(std::function<void(const InitResult&)> onComplete) {
    if (!onComplete) return;
    SimNetwork& network = Sim().adKit;
    // Posted to the network's schedule at the current simulated time, not called directly. The
    // callback is moved into the closure, which outlives this call.
    network.Schedule(Sim().clock.Now(), [onComplete = std::move(onComplete)] { onComplete(InitResult{}); });
}

LoadRequest DefaultRequest() { return {}; }

std::shared_ptr<Banner> Banner::Create(std::optional<std::string> unitId, BannerSize, ScreenEdge edge) {
    // has_value tests presence, not content: an empty string counts as a unit, std::nullopt does
    // not. The banner size is ignored.
    return std::make_shared<SimBanner>(unitId.has_value(), edge);
}

std::shared_ptr<Interstitial> Interstitial::Create(std::optional<std::string> unitId) {
    return std::make_shared<SimFullScreen<Interstitial>>(AdSim::AdKind::Interstitial, unitId.has_value());
}

std::shared_ptr<Rewarded> Rewarded::Create(std::optional<std::string> unitId) {
    return std::make_shared<SimFullScreen<Rewarded>>(AdSim::AdKind::RewardedVideo, unitId.has_value());
}

}  // namespace AdKit
