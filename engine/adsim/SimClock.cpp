#include "engine/adsim/SimClock.h"

SimTime SimClock::WallLocked() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
}

SimTime SimClock::Now() const {
    std::lock_guard lock(mutex_);
    return manual_ ? manualNow_ : WallLocked();
}

void SimClock::SetManual(bool manual) {
    std::lock_guard lock(mutex_);
    if (manual == manual_) return;
    // The clock goes on from where it is, either way.
    if (manual)
        manualNow_ = WallLocked();
    else
        start_ = std::chrono::steady_clock::now() - std::chrono::microseconds(manualNow_);
    manual_ = manual;
}

bool SimClock::manual() const {
    std::lock_guard lock(mutex_);
    return manual_;
}

void SimClock::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    if (manual_ && seconds > 0) manualNow_ += SimSeconds(seconds);
}

std::chrono::steady_clock::duration SimClock::Until(SimTime due) const {
    SimTime left = due - Now();
    return left > 0 ? std::chrono::microseconds(left) : std::chrono::steady_clock::duration{};
}
