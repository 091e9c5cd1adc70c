/*
 * Keeps a banner's place on screen in step with its state: Load, Show and Release change the
 * flags, and Refresh compares them with what is on screen.
 */
#include "engine/adsim/BannerCore.h"

#include "engine/adsim/SimState.h"

BannerCore::BannerCore(AdSim::Network network, bool top, bool hasUnit)
    : SimAdCore(network, hasUnit), id_(Sim().screen.NewId()), top_(top) {}

void BannerCore::AfterLoad(bool filled) {
    // Coming on screen is the banner's impression.
    if (filled && Refresh()) Emit(AdEvent::Opened);
}

void BannerCore::Show(bool top) {
    {
        std::lock_guard lock(mutex_);
        top_ = top;
    }
    Show();
}

void BannerCore::Show() {
    if (released()) return;
    {
        std::lock_guard lock(mutex_);
        shown_ = true;
    }
    // Posted rather than emitted, so the handler runs on the network's worker and not inside the
    // caller's Show.
    if (Refresh()) Post(Sim().clock.Now(), AdEvent::Opened);
}

bool BannerCore::Refresh() {
    std::lock_guard lock(mutex_);
    const bool on = shown_ && hasContent_ && !released();
    // Only the step from off to on counts as an impression; a refill or a move to the other edge
    // does not.
    const bool cameOn = on && !onScreen_;
    if (on)
        Sim().screen.ShowBanner(id_, {networkId_, top_});
    else if (onScreen_)
        Sim().screen.HideBanner(id_);
    onScreen_ = on;
    return cameOn;
}

void BannerCore::Release() {
    // This must come first: it sets the released flag that makes Refresh hide the banner.
    StopNotifications();
    Refresh();
}

float BannerCore::Height() const { return Sim().screen.BannerHeight(); }
