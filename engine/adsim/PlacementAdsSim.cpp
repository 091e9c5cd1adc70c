// The second simulated network, behind platform/ads.h's PlacementAds calls.

#include <atomic>
#include <memory>
#include <string>

#include "engine/adsim/BannerCore.h"
#include "engine/adsim/FullScreenCore.h"
#include "engine/adsim/SimState.h"
#include "platform/ads.h"
#include "platform/device.h"
#include "platform/scene.h"

namespace {

// Every handler set the two full-screen kinds share; the rewarded video adds
// didSucceed.
template <class Handlers>
void Deliver(const Handlers& h, AdEvent event, const std::string& detail) {
    // Handlers are optional and an empty one is skipped. Only a failed load passes its detail on,
    // and FailedToShow falls to the default, so these handlers never hear of it.
    switch (event) {
        case AdEvent::Loaded: if (h.didLoad) h.didLoad(); break;
        case AdEvent::FailedToLoad: if (h.didFailWithError) h.didFailWithError(detail); break;
        case AdEvent::Opened: if (h.willLogImpression) h.willLogImpression(); break;
        case AdEvent::Clicked: if (h.didClick) h.didClick(); break;
        case AdEvent::Closed: if (h.didClose) h.didClose(); break;
        case AdEvent::ActivityDestroyed: if (h.activityDestroyed) h.activityDestroyed(); break;
        case AdEvent::RewardEarned:
            // Checked at compile time: a handler set without a didSucceed member still compiles,
            // and the event does nothing for it.
            if constexpr (requires { h.didSucceed; })
                if (h.didSucceed) h.didSucceed();
            break;
        default: break;
    }
}

// One wrapper for both full-screen kinds, with Base supplying the interface and its handler set.
// The work is done by the shared core, which scheduled tasks can keep alive after the wrapper is
// gone. Unlike the banner below, it has no destructor that releases the core: only Dispose does
// that.
template <class Base>
class SimFullScreen final : public Base {
public:
    explicit SimFullScreen(AdSim::AdKind kind, bool hasUnit)
        : core_(std::make_shared<FullScreenCore>(AdSim::Network::PlacementAds, kind, hasUnit)) {
        // On Android the ad's activity ends after every close.
        core_->SetActivityDestroyedAfterClose(Application::platform() == RuntimePlatform::Android);
        std::lock_guard lock(Sim().disposalMutex);
        // The list shares the flag and not the ad, so being counted doesn't keep an ad alive.
        // Member initialisers run before this body, so the flag already exists here.
        Sim().placementDisposals.push_back(disposed_);
    }
    void Register(GameObject& owner) override { owner_ = owner.name(); }
    void SetHandlers(typename Base::Handlers h) override {
        // The handlers move into the core's sink, not into this object, so notifications under way
        // still reach them after the game drops its reference.
        core_->SetSink([h = std::move(h)](AdEvent event, const std::string& detail) { Deliver(h, event, detail); });
    }
    void Load() override { core_->Load(); }
    void Show() override { core_->Show(); }
    void Dispose() override {
        // Set before Release, which may wait for a notification being delivered; the ad already
        // counts as disposed during that wait.
        disposed_->store(true);
        core_->Release();
    }

private:
    std::shared_ptr<FullScreenCore> core_;
    std::shared_ptr<std::atomic<bool>> disposed_ = std::make_shared<std::atomic<bool>>(false);
    std::string owner_;
};

// The banner's counterpart of the wrapper above, without a disposal flag, so banners are not part
// of the undisposed count.
class SimBanner final : public PlacementAds::Banner {
public:
    // The false places the banner at the bottom until Show names an edge.
    explicit SimBanner(bool hasUnit)
        : core_(std::make_shared<BannerCore>(AdSim::Network::PlacementAds, false, hasUnit)) {}
    // Takes a dropped banner off screen even without Dispose. After a Dispose this is a second
    // Release, so the core has to accept repeated calls.
    ~SimBanner() override { core_->Release(); }
    void Register(GameObject& owner) override { owner_ = owner.name(); }
    void SetHandlers(Handlers h) override {
        core_->SetSink([h = std::move(h)](AdEvent event, const std::string& detail) {
            // Banners have no close, reward or activity handlers, so those events end in the
            // default.
            switch (event) {
                case AdEvent::Loaded: if (h.didLoad) h.didLoad(); break;
                case AdEvent::FailedToLoad: if (h.didFailWithError) h.didFailWithError(detail); break;
                case AdEvent::Opened: if (h.willLogImpression) h.willLogImpression(); break;
                case AdEvent::Clicked: if (h.didClick) h.didClick(); break;
                default: break;
            }
        });
    }
    void Load() override { core_->Load(); }
    // Any position other than Top counts as bottom.
    void Show(PlacementAds::ScreenPosition position) override { core_->Show(position == PlacementAds::ScreenPosition::Top); }
    void Dispose() override { core_->Release(); }
    float Height() const override { return core_->Height(); }

private:
    std::shared_ptr<BannerCore> core_;
    std::string owner_;
};

}  // namespace

namespace PlacementAds {

// An empty placement id makes an ad without a unit: creation succeeds, but every load of it fails.
// The same holds for the other two factories.
std::shared_ptr<Interstitial> Interstitial::Create(const std::string& placementId) {
    return std::make_shared<SimFullScreen<Interstitial>>(AdSim::AdKind::Interstitial, !placementId.empty());
}

std::shared_ptr<RewardedVideo> RewardedVideo::Create(const std::string& placementId) {
    return std::make_shared<SimFullScreen<RewardedVideo>>(AdSim::AdKind::RewardedVideo, !placementId.empty());
}

// The requested size is ignored.
std::shared_ptr<Banner> Banner::Create(const std::string& placementId, BannerSize) {
    return std::make_shared<SimBanner>(!placementId.empty());
}

}  // namespace PlacementAds
