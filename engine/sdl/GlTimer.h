#pragma once
// Adds the wall time of a scope to a running total, for the renderer's
// figure of how long it spends inside GL calls.

#include <chrono>

class GlTimer {
public:
    explicit GlTimer(double& total) : total_(total), start_(std::chrono::steady_clock::now()) {}
    ~GlTimer() { total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }
    GlTimer(const GlTimer&) = delete;
    GlTimer& operator=(const GlTimer&) = delete;

private:
    double& total_;
    std::chrono::steady_clock::time_point start_;
};
