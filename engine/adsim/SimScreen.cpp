/*
 * Keeps what the simulated ads show: at most one full-screen overlay for both networks together, a
 * list of banners, and the screen and safe area they are laid out in. One mutex guards all of it,
 * and callers get copies. The overlay's hooks are run and released outside that mutex, because
 * they may lead back into this class. Pointer events are matched against the overlay from press to
 * release, which decides between a close, a click and nothing.
 */
#include "engine/adsim/SimScreen.h"

#include <algorithm>

namespace {

const char* NetworkName(AdSim::Network network) {
    return network == AdSim::Network::AdKit ? "AdKit" : "PlacementAds";
}

}  // namespace

std::uint64_t SimScreen::NewId() {
    std::lock_guard lock(mutex_);
    return nextId_++;
}

// Returns false and leaves the present overlay alone when one is up, so the caller must check the
// result before treating its ad as shown.
bool SimScreen::BeginOverlay(FullScreenSession session) {
    std::lock_guard lock(mutex_);
    if (overlay_) return false;
    overlay_ = std::move(session);
    return true;
}

void SimScreen::EndOverlay(std::uint64_t id) {
    // Declared before the lock because locals are destroyed in reverse order: the mutex is free by
    // the time this goes.
    std::optional<FullScreenSession> gone;  // its hooks are released outside the lock
    std::lock_guard lock(mutex_);
    // The id check keeps a late end of an earlier show from taking down the ad that followed it.
    if (overlay_ && overlay_->id == id) {
        gone = std::move(overlay_);
        // A moved-from optional still holds a value, so without the reset the screen would go on
        // counting as occupied.
        overlay_.reset();
    }
}

std::optional<FullScreenSession> SimScreen::Current() const {
    std::lock_guard lock(mutex_);
    return overlay_;
}

void SimScreen::ShowBanner(std::uint64_t id, BannerEntry entry) {
    std::lock_guard lock(mutex_);
    for (auto& [bannerId, existing] : banners_)
        if (bannerId == id) {
            // Replaced in place, so a banner shown again keeps its place in the oldest-first
            // order.
            existing = entry;
            return;
        }
    banners_.emplace_back(id, entry);
}

void SimScreen::HideBanner(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(banners_, [id](const auto& b) { return b.first == id; });
}

float SimScreen::BannerHeight() const {
    std::lock_guard lock(mutex_);
    // Scales with the shorter side: 640x1136 and 1136x640 both give 100 pixels.
    return 50.0f * static_cast<float>(std::min(width_, height_)) / 320.0f;
}

// A banner spans the safe area's width at its safe edge, clear of a notch
// and a home bar, as the layouts that leave room for it expect.
std::vector<AdSim::BannerState> SimScreen::Banners() const {
    // Read before locking, since BannerHeight takes the same mutex, which is not recursive.
    float h = BannerHeight();
    std::lock_guard lock(mutex_);
    std::vector<AdSim::BannerState> out;
    for (const auto& [id, entry] : banners_) {
        AdSim::BannerState b;
        b.network = entry.network;
        b.top = entry.top;
        // With y up, a safe area from y 40 to 1040 and a height of 100 put a top banner at y 940
        // and a bottom one at y 40.
        b.rect = {safe_.x, entry.top ? safe_.yMax() - h : safe_.y, safe_.width, h};
        b.label = std::string("Test banner - ") + NetworkName(entry.network);
        out.push_back(b);
    }
    return out;
}

void SimScreen::SetSize(int width, int height) {
    std::lock_guard lock(mutex_);
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // Discards the earlier safe area, so SetSafeArea has to come after SetSize.
    safe_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

void SimScreen::SetSafeArea(Rect area) {
    std::lock_guard lock(mutex_);
    const float x0 = std::max(0.0f, area.x), y0 = std::max(0.0f, area.y);
    const float x1 = std::min(static_cast<float>(width_), area.xMax());
    const float y1 = std::min(static_cast<float>(height_), area.yMax());
    // An area that is empty or wholly off screen falls back to the full screen, so layouts never
    // get a rect without width or height.
    if (x1 > x0 && y1 > y0)
        safe_ = {x0, y0, x1 - x0, y1 - y0};
    else
        safe_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

Rect SimScreen::safeArea() const {
    std::lock_guard lock(mutex_);
    return safe_;
}

SimScreen::Size SimScreen::size() const {
    std::lock_guard lock(mutex_);
    return {width_, height_};
}

bool SimScreen::TakePointer(AdSim::PointerPhase phase, Vector2 screen) {
    std::function<void()> hook;
    bool taken = false;
    {
        std::lock_guard lock(mutex_);
        Rect close = AdSim::LayoutOverlay(width_, height_, safe_).closeButton;
        switch (phase) {
            case AdSim::PointerPhase::Down:
                // Decided at the press and remembered, so the release goes the same way even if
                // the overlay closes in between.
                pressTaken_ = overlay_.has_value();
                pressOnClose_ = pressTaken_ && close.Contains(screen);
                taken = pressTaken_;
                break;
            case AdSim::PointerPhase::Move:
                taken = pressTaken_ || overlay_.has_value();
                break;
            case AdSim::PointerPhase::Up:
                // A press that began before the ad came up is released to the
                // game, so nothing there stays held.
                taken = pressTaken_;
                // If the ad went away during the press, the release is still taken but runs no
                // hook.
                if (pressTaken_ && overlay_) {
                    bool onClose = close.Contains(screen);
                    // Press and release must agree: both on the control close the ad, both off it
                    // count as a click, and a drag across its edge does neither.
                    if (pressOnClose_ && onClose) hook = overlay_->close;
                    if (!pressOnClose_ && !onClose) hook = overlay_->click;
                }
                pressTaken_ = pressOnClose_ = false;
                break;
        }
    }
    // Runs on a copy after the lock is dropped, so the hook can end the overlay without deadlock.
    if (hook) hook();
    return taken;
}

// Drops the overlay without calling its close hook, and forgets a press in progress.
void SimScreen::Clear() {
    std::optional<FullScreenSession> gone;
    std::lock_guard lock(mutex_);
    gone = std::move(overlay_);
    overlay_.reset();
    banners_.clear();
    pressTaken_ = pressOnClose_ = false;
}
