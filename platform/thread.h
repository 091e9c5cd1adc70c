#pragma once
// Handing work to the frame thread. Game objects are touched only on the
// frame thread; another thread (an ad network SDK's notification) posts a
// task instead, which runs on the frame thread at the start of the next
// frame, in posting order.
//
//   FramePoster poster = FrameThread::Poster();       // on the frame thread
//   std::thread([poster] { poster.Post([] { ... }); })  // from any thread

#include <functional>
#include <memory>

class FrameQueue;

class FramePoster {
public:
    FramePoster() = default;
    explicit FramePoster(std::shared_ptr<FrameQueue> queue) : queue_(std::move(queue)) {}

    // Callable from any thread. Once the engine has shut down (or for an
    // empty poster) the task is dropped, one line on stderr says so, and
    // this returns false.
    bool Post(std::function<void()> task) const;

private:
    std::shared_ptr<FrameQueue> queue_;
};

namespace FrameThread {
// The running engine's queue; take it on the frame thread and hand it to the
// other thread. It stays safe to use after the engine is gone.
FramePoster Poster();
}  // namespace FrameThread
