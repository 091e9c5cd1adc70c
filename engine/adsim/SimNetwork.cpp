#include "engine/adsim/SimNetwork.h"

#include "engine/adsim/SimClock.h"

#ifdef __EMSCRIPTEN__

// Without threads (the web build) the tasks run on the frame thread when
// Settle looks for due ones, in the same order the worker would run them;
// what they deliver still goes through the frame queue.
SimNetwork::SimNetwork(SimClock& clock, std::uint32_t salt) : clock_(clock), salt_(salt), random_(1u ^ salt) {}

SimNetwork::~SimNetwork() {
    stop_ = true;  // nothing runs after this: the pending tasks go with what they hold
    tasks_ = {};
}

void SimNetwork::Schedule(SimTime due, std::function<void()> task) { tasks_.push({due, nextSeq_++, std::move(task)}); }

bool SimNetwork::DrawFill(double fill) {
    double u = static_cast<double>(random_()) / 4294967296.0;
    return u < fill;
}

void SimNetwork::Reset(std::uint32_t seed) {
    tasks_ = {};
    random_.seed(seed ^ salt_);
}

void SimNetwork::Wake() {}

void SimNetwork::Reckon() {}

bool SimNetwork::DueLocked() const { return !tasks_.empty() && tasks_.top().due <= clock_.Now(); }

bool SimNetwork::WaitIdle() {
    if (running_) return false;  // a task that settles runs nothing inside itself
    bool ran = false;
    while (DueLocked()) {
        Task task = tasks_.top();
        tasks_.pop();
        running_ = true;
        task.run();
        task.run = nullptr;
        running_ = false;
        ran = true;
    }
    return ran;
}

void SimNetwork::Loop() {}

#else

SimNetwork::SimNetwork(SimClock& clock, std::uint32_t salt) : clock_(clock), salt_(salt), random_(1u ^ salt) {
    worker_ = std::thread([this] { Loop(); });
}

SimNetwork::~SimNetwork() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void SimNetwork::Schedule(SimTime due, std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push({due, nextSeq_++, std::move(task)});
    }
    wake_.notify_all();
}

bool SimNetwork::DrawFill(double fill) {
    std::lock_guard lock(mutex_);
    // The raw 32-bit draw, not a distribution: the same on every standard library.
    double u = static_cast<double>(random_()) / 4294967296.0;
    return u < fill;
}

void SimNetwork::Reset(std::uint32_t seed) {
    std::unique_lock lock(mutex_);
    tasks_ = {};
    random_.seed(seed ^ salt_);
    if (!OnWorker()) idle_.wait(lock, [this] { return !running_; });
}

void SimNetwork::Wake() {
    // Taking the lock orders the clock's move before the worker's next look at
    // it. A worker with nothing due is left asleep: headless runs advance the
    // clock every frame, and waking both workers each time cost the frame
    // thread a hand-off even with no ad under way.
    bool due = false;
    {
        std::lock_guard lock(mutex_);
        due = DueLocked();
    }
    if (due) wake_.notify_all();
}

void SimNetwork::Reckon() {
    { std::lock_guard lock(mutex_); }  // orders the clock's change before the worker's next look
    wake_.notify_all();
}

bool SimNetwork::DueLocked() const { return !tasks_.empty() && tasks_.top().due <= clock_.Now(); }

bool SimNetwork::WaitIdle() {
    std::unique_lock lock(mutex_);
    bool waited = running_ || DueLocked();
    idle_.wait(lock, [this] { return !running_ && !DueLocked(); });
    return waited;
}

void SimNetwork::Loop() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        if (!DueLocked()) {
            if (clock_.manual())
                wake_.wait(lock);
            else
                wake_.wait_for(lock, clock_.Until(tasks_.top().due));
            continue;
        }
        Task task = tasks_.top();
        tasks_.pop();
        running_ = true;
        lock.unlock();
        task.run();
        task.run = nullptr;  // whatever it holds goes before the next task
        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
    running_ = false;
    idle_.notify_all();
}

#endif
