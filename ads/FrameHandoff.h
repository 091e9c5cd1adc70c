#pragma once
// Hands an ad SDK's notification to the frame thread. Made on the frame
// thread by the component that subscribes; the handlers it makes may then be
// called on any thread, where they only post their body to the frame
// thread's queue. There the body runs in arrival order, and only while the
// component lives. Once the component is gone (its OnDestroy closes
// `listening`), late notifications are not posted at all: at shutdown the
// queue may already be closed.

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "platform/scene.h"
#include "platform/thread.h"

template <class Owner>
class FrameHandoff {
public:
    using Listening = std::shared_ptr<std::atomic<bool>>;
    static Listening Open() { return std::make_shared<std::atomic<bool>>(true); }

    FrameHandoff(Owner* owner, Listening listening)
        : poster_(FrameThread::Poster()), owner_(owner), listening_(std::move(listening)) {}

    // Any thread.
    void Post(std::function<void(Owner&)> body) const {
        if (!listening_->load()) return;
        poster_.Post([owner = owner_, body = std::move(body)] {
            if (Owner* live = owner.Get()) body(*live);
        });
    }

    // A handler that ignores the notification's arguments and posts `body`.
    template <class... Args>
    std::function<void(Args...)> Handler(std::function<void(Owner&)> body) const {
        return [self = *this, body = std::move(body)](Args...) { self.Post(body); };
    }

private:
    FramePoster poster_;
    Ref<Owner> owner_;
    Listening listening_;
};
