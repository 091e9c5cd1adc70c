/*
 * Drives coroutines from wait to wait: Start runs the first segment inside the call, then Step
 * tests the waits once per frame and Resume carries a ready routine on. Ending has stages: a
 * finished or stopped flag is set, the coroutine frame is freed once it is not executing, and the
 * entry stays in routines_ until Step's closing sweep or Clear. While running is set, Stop and
 * StopAll only mark the routine, and the code that resumed it frees the frame.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/assert.h"
#include "platform/log.h"
#include "platform/scene.h"

void RoutineState::Destroy() {
    // root is emptied before the frame is destroyed, so a second call, even from a destructor
    // inside the frame, finds nothing left to free.
    if (root) {
        Routine::Handle h = root;
        root = {};
        leaf = {};
        h.destroy();
    }
    owner = nullptr;
}

namespace {

// Resumes the routine's current frame, then each frame it hands over to.
void RunSegment(RoutineState* s) {
    s->leaf.resume();
    while (Routine::Handle next = std::exchange(s->handOver, {})) next.resume();
}

}  // namespace

// Runs a routine to its next wait. One that ends frees its frame, and the
// routines that awaited it go on at once, in the same step.
inline void RoutineScheduler::Resume(RoutineState* s) {
    SPINDLE_ASSERT(!s->running && s->leaf, "a routine is resumed while it runs, or with no frame");
    // Reset before the frame runs: the next co_await writes its own wait during the resume, and a
    // later reset would erase it.
    s->wait = RoutineState::Wait::None;
    s->running = true;
    RunSegment(s);
    s->running = false;
    if (s->finished || s->stopped) End(s);
}

void RoutineScheduler::Step(long long frameCount, double time) {
    bool anyEnded = false;
    // Goes by index and rereads the size, since a resumed routine may start others and push_back
    // can move the storage; those are reached in this same step.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineState* s = routines_[i].get();
        if (s->finished || s->stopped) {
            anyEnded = true;
            continue;
        }
        bool ready = false;
        switch (s->wait) {
            case RoutineState::Wait::None: ready = true; break;
            case RoutineState::Wait::Frames: ready = frameCount >= s->readyFrame; break;
            case RoutineState::Wait::Seconds:
                // The tolerance absorbs rounding in summed times: ten steps of 0.1 give
                // 0.9999999999999999, which still meets a readyTime of 1.0.
                ready = frameCount >= s->readyFrame && time + 1e-9 >= s->readyTime;
                break;
            case RoutineState::Wait::Until: {
                // The condition may stop the routine or end its owner; the
                // frame it reads from stays until the condition returns.
                s->running = true;
                try {
                    ready = frameCount >= s->readyFrame && s->until && s->until();
                } catch (...) {
                    Debug::LogException("a WaitUntil condition threw; the routine ends");
                    s->finished = true;
                }
                s->running = false;
                break;
            }
            case RoutineState::Wait::Routine: {
                // A suspended routine ended by Stop or StopAll does not pass through End, so its
                // waiters are found ready here instead.
                auto target = s->awaited.lock();
                ready = !target || target->finished || target->stopped;
                break;
            }
        }
        if (s->finished || s->stopped) {
            s->Destroy();
            anyEnded = true;
            continue;
        }
        if (!ready) continue;
        Resume(s);
        if (s->finished || s->stopped) anyEnded = true;
    }
    // Routines started during the loop were appended and are kept; ended ones go.
    if (!anyEnded) return;
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
        if (s->finished || s->stopped) {
            s->Destroy();
            return true;
        }
        return false;
    });
}

void RoutineScheduler::End(RoutineState* s) {
    s->Destroy();
    std::vector<std::weak_ptr<RoutineState>> waiters;
    // Moved out first, because a resumed waiter may end too and re-enter End for its own waiters.
    // Entries can be stale, so each is checked to be still waiting for this routine.
    waiters.swap(s->waiters);
    for (const auto& weak : waiters) {
        auto w = weak.lock();
        if (w && !w->finished && !w->stopped && w->wait == RoutineState::Wait::Routine && w->awaited.lock().get() == s)
            Resume(w.get());
    }
}

bool RoutineScheduler::Await(RoutineState& awaiting, const std::shared_ptr<RoutineState>& target) {
    // On false `awaiting` is left untouched, so its caller can go on at once.
    if (!target || target->finished || target->stopped) return false;
    awaiting.wait = RoutineState::Wait::Routine;
    awaiting.awaited = target;
    target->waiters.push_back(awaiting.weak_from_this());
    return true;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine) return {};
    if (!owner || owner->Doomed() || !owner->gameObject()->activeInHierarchy()) {
        Debug::LogError("A routine cannot start on " + (owner ? owner->gameObject()->name() : std::string("nothing")) +
                        ": the object is not active");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->owner = owner;
    state->root = routine.Release();
    state->root.promise().state = state.get();
    state->leaf = state->root;
    // Listed before its first segment runs, so routines started inside that segment come after it
    // in start order.
    routines_.push_back(state);
    auto enlist = [&](Component* c) {
        // Keeps the list short between StopAll calls: of 17 entries with 15 ended, 2 stay and the
        // new one makes 3.
        if (c->routines_.size() > 16)
            std::erase_if(c->routines_, [](const auto& s) { return s->finished || s->stopped; });
        c->routines_.push_back(state);
    };
    enlist(owner);
    // Another component's member routine also ends with that component, whose
    // members it runs on.
    if (Component* body = state->root.promise().owner; body && body != owner) {
        if (body->Doomed() || !body->gameObject()->activeInHierarchy()) {
            Debug::LogError("A routine of " + body->gameObject()->name() + " cannot start: its object is not active");
            // Already listed by now, so it is marked stopped for Step to sweep; the returned
            // handle reports not running.
            state->stopped = true;
            state->Destroy();
            return RoutineHandle(state);
        }
        enlist(body);
    }
    // The first segment runs now, inside the call.
    state->running = true;
    RunSegment(state.get());
    state->running = false;
    if (state->finished || state->stopped) state->Destroy();
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto state = handle.Lock();
    if (!state || state->finished || state->stopped) return;
    state->stopped = true;
    if (!state->running) state->Destroy();
}

void RoutineScheduler::StopAll(Component* owner) {
    for (auto& state : owner->routines_) {
        if (state->finished || state->stopped) continue;
        state->stopped = true;
        if (!state->running) state->Destroy();
    }
    owner->routines_.clear();
}

std::size_t RoutineScheduler::runningCount() const {
    // Ended entries linger until the sweep, so the vector's size could count too many.
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& s) {
        return !s->finished && !s->stopped;
    }));
}

std::vector<Component*> RoutineScheduler::RunningOwners() const {
    std::vector<Component*> owners;
    for (const auto& s : routines_)
        if (!s->finished && !s->stopped) owners.push_back(s->owner);
    return owners;
}

void RoutineScheduler::Clear() {
    // No waiter is resumed here; the frames are just freed in start order.
    for (auto& s : routines_) s->Destroy();
    routines_.clear();
}
