#pragma once
// One simulated banner, shared by both networks: the banner is on screen
// while it has content, has been shown and is not released. A failed refresh
// keeps the content it had.

#include <cstdint>

#include "engine/adsim/SimAdCore.h"

class BannerCore : public SimAdCore {
public:
    BannerCore(AdSim::Network network, bool top, bool hasUnit);

    void Show(bool top);
    void Show();
    void Release();
    float Height() const;

private:
    void LoadEnded(bool filled) override {
        if (filled) hasContent_ = true;
    }
    void AfterLoad(bool filled) override;
    // Puts the banner on screen or takes it off, as its state says; true
    // when it has just come on.
    bool Refresh();

    const std::uint64_t id_;
    bool top_;
    bool shown_ = false;
    bool hasContent_ = false;
    bool onScreen_ = false;
};
