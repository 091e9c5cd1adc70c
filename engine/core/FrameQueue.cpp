/*
 * Hands tasks from any thread to the frame thread. The mutex guards the list and the closed flag,
 * and is never held while a task runs.
 */
#include "engine/core/FrameQueue.h"

#include <cstdio>
#include <exception>
#include <string>

#include "platform/log.h"

namespace {
void SayDropped() { std::fputs("spindle: a task for the frame thread came after shutdown; it is dropped\n", stderr); }
}  // namespace

bool FrameQueue::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (!closed_) {
            tasks_.push_back(std::move(task));
            return true;
        }
    }
    // The lock is already released here, so writing the message holds up no other thread.
    SayDropped();
    return false;
}

void FrameQueue::RunPending() {
    // The list is swapped out under the lock and run without it. A task can therefore post another
    // without a deadlock, and that one waits for the next call.
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        tasks.swap(tasks_);
    }
    for (auto& task : tasks) {
        // Calling an empty function would throw, so it is skipped.
        if (!task) continue;
        try {
            task();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("a task posted to the frame thread threw: ") + e.what());
        } catch (...) {
            Debug::LogException("a task posted to the frame thread threw");
        }
    }
}

void FrameQueue::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    tasks_.clear();
}

std::size_t FrameQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

bool FramePoster::Post(std::function<void()> task) const {
    if (!queue_) {
        SayDropped();
        return false;
    }
    return queue_->Post(std::move(task));
}
