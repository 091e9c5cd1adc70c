#include "engine/adsim/SimClock.h"

double SimClock::Now() const {
    std::lock_guard lock(mutex_);
    if (manual_) return manualNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SimClock::SetManual(bool manual) {
    std::lock_guard lock(mutex_);
    if (manual == manual_) return;
    if (manual)
        manualNow_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    else
        start_ = std::chrono::steady_clock::now() -
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(manualNow_));
    manual_ = manual;
}

bool SimClock::manual() const {
    std::lock_guard lock(mutex_);
    return manual_;
}

void SimClock::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    if (manual_ && seconds > 0) manualNow_ += seconds;
}

std::chrono::steady_clock::duration SimClock::Until(double due) const {
    double left = due - Now();
    if (left <= 0) return {};
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(left));
}

void SimClock::Reset() {
    std::lock_guard lock(mutex_);
    manualNow_ = 0;
    start_ = std::chrono::steady_clock::now();
}
