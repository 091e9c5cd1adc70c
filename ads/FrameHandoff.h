#pragma once
// Hands an ad SDK's notification to the frame thread. Made on the frame
// thread by the component that subscribes; the handlers it makes may then be
// called on any thread, where they only post their body to the frame
// thread's queue. There the body runs in arrival order, and only while the
// component lives.

#include <functional>
#include <utility>

#include "platform/scene.h"
#include "platform/thread.h"

template <class Owner>
class FrameHandoff {
public:
    explicit FrameHandoff(Owner* owner) : poster_(FrameThread::Poster()), owner_(owner) {}

    // Any thread.
    void Post(std::function<void(Owner&)> body) const {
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
};
