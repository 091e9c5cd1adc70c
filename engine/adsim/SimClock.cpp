/*
 * Turns the machine's steady clock, or a hand-moved counter, into one running count of
 * microseconds. Switching mode or pausing shifts start_, so readings carry on without a jump.
 */
#include "engine/adsim/SimClock.h"

SimTime SimClock::WallLocked() const {
    const auto now = paused_ ? pausedAt_ : std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::microseconds>(now - start_).count();
}

SimTime SimClock::Now() const {
    std::lock_guard lock(mutex_);
    return manual_ ? manualNow_ : WallLocked();
}

// Coming back from manual, start_ is placed manualNow_ before the reference instant: with 3 s on
// the manual clock, the wall reading begins at 3 s. While paused that instant is pausedAt_, the
// same one WallLocked measures to.
void SimClock::SetManual(bool manual) {
    std::lock_guard lock(mutex_);
    if (manual == manual_) return;
    // The clock goes on from where it is, either way.
    if (manual)
        manualNow_ = WallLocked();
    else
        start_ = (paused_ ? pausedAt_ : std::chrono::steady_clock::now()) - std::chrono::microseconds(manualNow_);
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

void SimClock::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    if (paused == paused_) return;
    const auto now = std::chrono::steady_clock::now();
    if (paused)
        pausedAt_ = now;
    else
        start_ += now - pausedAt_;  // the paused stretch never happened
    paused_ = paused;
}

bool SimClock::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

std::chrono::steady_clock::duration SimClock::Until(SimTime due) const {
    {
        // Nothing falls due on a stopped wall clock: sleep until woken.
        std::lock_guard lock(mutex_);
        if (paused_ && !manual_) return std::chrono::hours(1);
    }
    // Now takes mutex_ itself, and the mutex is not recursive, so the lock above has to be gone by
    // here.
    SimTime left = due - Now();
    return left > 0 ? std::chrono::microseconds(left) : std::chrono::steady_clock::duration{};
}
