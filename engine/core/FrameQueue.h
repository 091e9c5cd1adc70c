#pragma once
// Tasks for the frame thread, posted from any thread. The World runs them at
// the start of each frame, in posting order; a task posted by a task runs in
// the next frame. Closing the queue (the World shutting down) drops what is
// pending, and later posts do nothing but say so.

#include <functional>
#include <mutex>
#include <vector>

#include "platform/thread.h"

class FrameQueue {
public:
    // Any thread. False once closed.
    bool Post(std::function<void()> task);
    // Frame thread: runs the tasks posted before this call. A task that
    // throws is logged; the rest still run.
    void RunPending();
    // Frame thread, at shutdown.
    void Close();
    std::size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    bool closed_ = false;
};
