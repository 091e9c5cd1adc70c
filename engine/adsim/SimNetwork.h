#pragma once
// One simulated ad network's delivery thread: tasks scheduled for a time on
// the sim clock run on the worker, in time order and, at the same time, in
// scheduling order. The network's fill generator lives here too.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <random>
#include <thread>
#include <vector>

#include "engine/adsim/SimClock.h"


class SimNetwork {
public:
    SimNetwork(SimClock& clock, std::uint32_t salt);
    ~SimNetwork();
    SimNetwork(const SimNetwork&) = delete;
    SimNetwork& operator=(const SimNetwork&) = delete;

    // Any thread. A task is never run on the calling thread.
    void Schedule(SimTime due, std::function<void()> task);
    // Whether a load that starts now fills; deterministic for a seed.
    bool DrawFill(double fill);
    // Drops every pending task and reseeds; waits for a running task to end.
    void Reset(std::uint32_t seed);
    // Wakes the worker to look at the clock again (after a manual advance),
    // when a task has come due.
    void Wake();
    // The wall clock stopped or started again: a worker asleep until a due
    // time reckons its sleep again, whether or not anything is due yet.
    void Reckon();
    // Waits until no task is running and none is due by the clock. Returns
    // whether it had to wait for anything.
    bool WaitIdle();
#ifdef __EMSCRIPTEN__
    // The web build has no threads: due tasks run on the frame thread, in
    // Settle (each frame), and a task counts as on the worker while it runs.
    bool OnWorker() const { return running_; }
#else
    bool OnWorker() const { return std::this_thread::get_id() == worker_.get_id(); }
#endif

private:
    struct Task {
        SimTime due;
        std::uint64_t seq;
        std::function<void()> run;
    };
    struct Later {
        bool operator()(const Task& a, const Task& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    void Loop();
    bool DueLocked() const;

    SimClock& clock_;
    std::uint32_t salt_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::priority_queue<Task, std::vector<Task>, Later> tasks_;
    std::uint64_t nextSeq_ = 0;
    bool running_ = false;
    bool stop_ = false;
    std::mt19937 random_;
    std::thread worker_;
};
