#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink() {
//       while (true) { Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   RoutineHandle h = StartRoutine(Blink());
//
// The first segment runs inside StartRoutine. A routine waits a frame
// (NextFrame), N frames (WaitForFrames), T seconds of game time
// (WaitForSeconds), until a condition holds (WaitUntil), or for another
// routine to finish (co_await AnotherRoutine()). The frame loop resumes
// waiting routines once per frame, after the every-frame steps, in the order
// they were started. A routine ends when its body returns, when it is
// stopped, or when its owner's object is deactivated or destroyed.

#include <coroutine>
#include <functional>
#include <memory>

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        // A member routine of a component knows that component: awaited from
        // another component's routine, it runs as its own component's routine.
        promise_type() = default;
        // (An expression test rather than std::is_base_of: a coroutine
        // lambda's closure type is still incomplete here.)
        template <class Self, class... Args>
            requires requires(Self& self) { static_cast<Component*>(&self); }
        explicit promise_type(Self& self, Args&&...) : owner(&self) {}

        // The routine this frame belongs to (shared by nested routines).
        RoutineState* state = nullptr;
        // The routine that awaits this one, when nested.
        std::coroutine_handle<promise_type> parent;
        // The component whose member function this routine is, if any.
        Component* owner = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = other.handle_;
            other.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it nested: the awaiting routine goes on when it
    // ends. Another component's member routine instead runs as that
    // component's own routine, and the awaiting one goes on once it ends for
    // any reason (finished, stopped, its component deactivated or destroyed).
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

    // Hands the coroutine frame over (to the engine's routine list).
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A weak reference to a started routine; empty or ended routines report not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }
    void Reset() { state_.reset(); }

    // Awaiting a handle waits until that routine ends for any reason.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle awaiting) const noexcept;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> state_;
};

// Waits N frames: resumed in the routine step N frames after the one in which it waits.
struct WaitForFrames {
    int frames = 1;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitForFrames NextFrame() { return WaitForFrames{1}; }

// Waits T seconds of game time; resumed in the first routine step at which
// at least T seconds have passed, never in the frame it started waiting.
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the condition holds; checked once per routine step, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
