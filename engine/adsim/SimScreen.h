#pragma once
// What the simulated networks put on screen: at most one full-screen ad and
// any number of banners. Shared by both networks and the backends, so every
// member is guarded by one lock; the hooks of the ad on screen are called
// outside it.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/adsim/AdSim.h"
#include "engine/adsim/SimClock.h"

struct FullScreenSession {
    std::uint64_t id = 0;
    AdSim::Network network = AdSim::Network::AdKit;
    AdSim::AdKind kind = AdSim::AdKind::Interstitial;
    SimTime start = 0, end = 0;
    std::function<void()> close;  // the close control
    std::function<void()> click;  // a tap elsewhere on the ad
};

struct BannerEntry {
    AdSim::Network network = AdSim::Network::AdKit;
    bool top = false;
};

class SimScreen {
public:
    std::uint64_t NewId();
    // False (and nothing changes) while another ad is on screen.
    bool BeginOverlay(FullScreenSession session);
    void EndOverlay(std::uint64_t id);
    std::optional<FullScreenSession> Current() const;

    void ShowBanner(std::uint64_t id, BannerEntry entry);
    void HideBanner(std::uint64_t id);
    std::vector<AdSim::BannerState> Banners() const;

    struct Size {
        int width, height;
    };
    // Makes the whole screen safe until SetSafeArea says otherwise.
    void SetSize(int width, int height);
    Size size() const;
    // Clipped to the screen; one that leaves nothing keeps the whole screen.
    void SetSafeArea(Rect area);
    Rect safeArea() const;
    // A banner's height in pixels: 50 units, a unit being the screen's
    // shorter side over 320 (a phone's width in portrait).
    float BannerHeight() const;

    bool TakePointer(AdSim::PointerPhase phase, Vector2 screen);
    void Clear();

private:
    mutable std::mutex mutex_;
    std::uint64_t nextId_ = 1;
    std::optional<FullScreenSession> overlay_;
    std::vector<std::pair<std::uint64_t, BannerEntry>> banners_;
    int width_ = 540, height_ = 960;
    Rect safe_{0, 0, 540, 960};
    bool pressTaken_ = false;   // the press now held began on the overlay
    bool pressOnClose_ = false; // ... on its close control
};
