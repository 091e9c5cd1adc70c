#pragma once
// The clock every simulated ad network schedules by: the wall clock, or a
// manual one that tests and the headless backend move forward.

#include <chrono>
#include <mutex>

class SimClock {
public:
    double Now() const;
    void SetManual(bool manual);
    bool manual() const;
    void Advance(double seconds);
    // How long a worker may sleep until `due` on the wall clock; unused when manual.
    std::chrono::steady_clock::duration Until(double due) const;
    void Reset();

private:
    mutable std::mutex mutex_;
    bool manual_ = false;
    double manualNow_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
