#pragma once
// The clock every simulated ad network schedules by: the wall clock, or a
// manual one that tests and the headless backend move forward. Times are
// whole microseconds, so a load due after 0.5 s is due after five steps of
// 0.1 s, with no rounding in between.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <mutex>

using SimTime = std::int64_t;  // microseconds

inline SimTime SimSeconds(double seconds) { return static_cast<SimTime>(std::llround(seconds * 1e6)); }

class SimClock {
public:
    SimTime Now() const;
    void SetManual(bool manual);
    bool manual() const;
    void Advance(double seconds);
    // While paused the wall clock stands still, as a phone's ads do while the
    // app is in the background; on resume it goes on from where it stopped.
    // The manual clock moves only by Advance either way.
    void SetPaused(bool paused);
    bool paused() const;
    // How long a worker may sleep until `due` on the wall clock.
    std::chrono::steady_clock::duration Until(SimTime due) const;

private:
    SimTime WallLocked() const;
    mutable std::mutex mutex_;
    bool manual_ = false;
    bool paused_ = false;
    std::chrono::steady_clock::time_point pausedAt_;
    SimTime manualNow_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
