#pragma once
// The routine scheduler: every running routine of one World, in start order.
// A routine belongs to the component that started it (and, when it is
// another component's member routine, to that component too) and ends with
// it. Each frame's step resumes the routines whose wait is over, once, in
// start order; one that ends frees its frame and lets the routines awaiting
// it go on in the same step.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/routine.h"

class Component;

// One started routine: its coroutine frames (the root and the nested one now
// running), what it waits for, and how it ended.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    enum class Wait { None, Frames, Seconds, Until, Routine };
    // What every frame's step reads comes first, in one cache line.
    Routine::Handle leaf;
    Wait wait = Wait::None;
    bool finished = false;
    bool stopped = false;
    bool running = false;
    long long readyFrame = 0;
    double readyTime = 0.0;
    Component* owner = nullptr;
    Routine::Handle root;
    // The frame to resume next within this resumption (see Routine.cpp).
    Routine::Handle handOver;
    std::function<bool()> until;
    // Wait::Routine: the routine this one waits for, and the routines waiting for this one.
    std::weak_ptr<RoutineState> awaited;
    std::vector<std::weak_ptr<RoutineState>> waiters;
    void Destroy();
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler() { Clear(); }

    // Runs the first segment inside the call. Fails (logged, empty handle)
    // when the owner's object is not active in the hierarchy.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component* owner);
    // Makes `awaiting` wait until `target` ends; false when it has ended already.
    bool Await(RoutineState& awaiting, const std::shared_ptr<RoutineState>& target);
    // Once per frame, after the every-frame steps.
    void Step(long long frameCount, double time);
    std::size_t runningCount() const;
    // The owner of each running routine, in start order (checks that no
    // routine outlives the scene of the component that runs it).
    std::vector<Component*> RunningOwners() const;
    // Frees every routine's frame (the World shutting down).
    void Clear();

private:
    // Kept short and inlined into the per-frame step; the end of a routine is apart.
    [[gnu::always_inline]] inline void Resume(RoutineState* state);
    void End(RoutineState* state);
    std::vector<std::shared_ptr<RoutineState>> routines_;
};
