#include <exception>
#include <string>

#include "engine/core/World.h"
#include "platform/log.h"
#include "platform/routine.h"

// A routine that goes on in another coroutine frame (a nested routine that
// starts, or one that ends and lets its caller go on) names that frame as
// the state's hand-over and suspends; whoever resumed it resumes the next
// one. No coroutine resumes another from inside its own frame, so the stack
// stays flat however deep the nesting, and no tail calls are needed.
void Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.state && !p.state->finished && p.parent) {
        // A nested routine ended: its caller goes on in the same step.
        p.state->leaf = p.parent;
        p.state->handOver = p.parent;
        return;
    }
    if (p.state && !p.parent) p.state->finished = true;
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Debug::LogException("a routine threw and ends: " + what);
    if (state) state->finished = true;
}

// Returns whether the awaiting routine suspends (false: it goes on at once).
bool Routine::await_suspend(Handle awaiting) noexcept {
    RoutineState* state = awaiting.promise().state;
    Component* owner = handle_.promise().owner;
    if (state && owner && owner != state->owner) {
        // Another component's routine belongs to that component: it starts
        // there, and this one waits for it to end.
        RoutineHandle started = World::Current().StartRoutine(owner, Routine(Release()));
        if (state->stopped) return true;  // its first segment ended this routine's owner
        if (!World::Current().routines().Await(*state, started.Lock())) return false;
        state->leaf = awaiting;
        return true;
    }
    handle_.promise().state = state;
    handle_.promise().parent = awaiting;
    if (state) {
        state->leaf = handle_;
        state->handOver = handle_;
    } else {
        handle_.resume();  // outside the scheduler nobody else would run it
    }
    return true;
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
}

void WaitForFrames::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->leaf = h;
    s->wait = RoutineState::Wait::Frames;
    s->readyFrame = World::Current().frameCount() + frames;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->leaf = h;
    World& w = World::Current();
    s->wait = RoutineState::Wait::Seconds;
    s->readyTime = w.time() + static_cast<double>(seconds);
    // Never in the frame it started waiting, even for 0 seconds.
    s->readyFrame = w.frameCount() + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->leaf = h;
    s->wait = RoutineState::Wait::Until;
    s->until = condition;
    s->readyFrame = World::Current().frameCount() + 1;
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) const noexcept {
    RoutineState* s = awaiting.promise().state;
    if (!s) return;
    s->leaf = awaiting;
    // Ended meanwhile is not possible here: await_ready saw it running.
    World::Current().routines().Await(*s, state_.lock());
}
