// Placeholder ad networks: every object is created and keeps its state, but
// no load ever completes and nothing is delivered. Enough for the game to
// build against platform/ads.h until the simulated networks take over.

#include "platform/ads.h"

namespace {

// The edge is the only state kept; it is fixed at creation and can be read back although the
// banner never appears.
class StubKitBanner final : public AdKit::Banner {
public:
    explicit StubKitBanner(AdKit::ScreenEdge edge) : edge_(edge) {}
    void Load(const AdKit::LoadRequest&) override {}
    void Show() override {}
    void Destroy() override {}
    AdKit::ScreenEdge Edge() const override { return edge_; }
    // Zero fits a banner that is never on screen: a layout that reserves this height leaves no
    // gap.
    float Height() const override { return 0; }

private:
    AdKit::ScreenEdge edge_;
};

class StubKitInterstitial final : public AdKit::Interstitial {
public:
    // The handlers are taken by value and discarded when the call returns, so nothing they capture
    // is kept alive.
    void SetHandlers(Handlers) override {}
    void Load(const AdKit::LoadRequest&) override {}
    // Stays false even after Load, so a caller that checks before showing always takes its "no ad"
    // path.
    bool IsLoaded() const override { return false; }
    void Show() override {}
};

class StubKitRewarded final : public AdKit::Rewarded {
public:
    // As with the interstitial, no handler is kept, so no reward can ever be reported.
    void SetHandlers(Handlers) override {}
    void Load(const AdKit::LoadRequest&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
};

// With the handlers dropped, a caller that waits for didLoad or didClose before going on waits
// forever.
class StubPlacementInterstitial final : public PlacementAds::Interstitial {
public:
    void Register(GameObject&) override {}
    void SetHandlers(Handlers) override {}
    void Load() override {}
    void Show() override {}
    void Dispose() override {}
};

class StubPlacementRewarded final : public PlacementAds::RewardedVideo {
public:
    void Register(GameObject&) override {}
    void SetHandlers(Handlers) override {}
    void Load() override {}
    void Show() override {}
    void Dispose() override {}
};

// Show ignores the position, since there is nothing to place and no getter here reports it.
class StubPlacementBanner final : public PlacementAds::Banner {
public:
    void Register(GameObject&) override {}
    void SetHandlers(Handlers) override {}
    void Load() override {}
    void Show(PlacementAds::ScreenPosition) override {}
    void Dispose() override {}
    float Height() const override { return 0; }
};

}  // namespace

namespace AdKit {

// The callback is never called, so loads that a game starts from it do not begin.
void Initialize(std::function<void(const InitResult&)>) {}
LoadRequest DefaultRequest() { return {}; }

// The unit identifier and size are ignored: a missing identifier gives the same working object as
// a real one, never null.
std::shared_ptr<Banner> Banner::Create(std::optional<std::string>, BannerSize, ScreenEdge edge) {
    return std::make_shared<StubKitBanner>(edge);
}
std::shared_ptr<Interstitial> Interstitial::Create(std::optional<std::string>) {
    return std::make_shared<StubKitInterstitial>();
}
std::shared_ptr<Rewarded> Rewarded::Create(std::optional<std::string>) {
    return std::make_shared<StubKitRewarded>();
}

}  // namespace AdKit

namespace PlacementAds {

// PlacementAdsSim.cpp defines these same Create functions, so only one of the two files can be
// linked into a program.
std::shared_ptr<Interstitial> Interstitial::Create(const std::string&) {
    return std::make_shared<StubPlacementInterstitial>();
}
std::shared_ptr<RewardedVideo> RewardedVideo::Create(const std::string&) {
    return std::make_shared<StubPlacementRewarded>();
}
std::shared_ptr<Banner> Banner::Create(const std::string&, BannerSize) {
    return std::make_shared<StubPlacementBanner>();
}

}  // namespace PlacementAds
