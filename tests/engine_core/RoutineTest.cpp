// Timed routines: first segment inside StartRoutine, waits in frames and game
// seconds, nesting, stopping, and ending with deactivation or destruction.

#include <gtest/gtest.h>

#include <cctype>

#include "engine/headless/HeadlessApp.h"

namespace {

// Runs coroutines owned by components in a headless app whose frames are stepped by hand, and
// checks at which frame each one goes on or ends. The routines leave a trail, either text marks in
// their host or counters and frame numbers held by the test, and the tests compare that trail with
// the frame count taken before the start. The fixture boots an empty scene and adds one host;
// parameterized fixtures built on it repeat a scenario for each way a routine, its owner or an
// awaited routine can end. Many tests also check that the world's count of running routines drops
// to zero, so that an ended routine is shown to be gone and not just silent.
struct Host : Component {
    std::vector<std::string> marks;
};

// Leaves one mark before the first wait, one per frame waited and one at the end, so the trail
// shows how far it got. With 2 frames started at frame 10 it reads begin, frame11, frame12, end.
Routine CountFrames(Host* h, int frames) {
    h->marks.push_back("begin");
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        h->marks.push_back("frame" + std::to_string(Time::FrameCount()));
    }
    h->marks.push_back("end");
}

// Waits two frames in a single await, so a caller resumed too early would show up as a parent-end
// mark ahead of child-end.
Routine Child(Host* h) {
    h->marks.push_back("child-begin");
    co_await WaitForFrames{2};
    h->marks.push_back("child-end");
}

Routine Parent(Host* h) {
    h->marks.push_back("parent-begin");
    co_await Child(h);
    h->marks.push_back("parent-end");
}

// The mark holds the frame number at which the wait ended, not the seconds, so that a test can
// compare it with the frame of the start.
Routine WaitSeconds(Host* h, float seconds) {
    co_await WaitForSeconds{seconds};
    h->marks.push_back("t=" + std::to_string(Time::FrameCount()));
}

class RoutineTest : public ::testing::Test {
protected:
    // The host is added only after the scene has booted and one frame has run, so each test starts
    // its routines from a world that is already stepping.
    void SetUp() override {
        app.world().RegisterScene("Empty", [] {});
        ASSERT_TRUE(app.Boot("Empty"));
        app.StepFrames(1);
        obj = GameObject::Create("Host");
        host = obj->AddComponent<Host>();
    }
    long long frame() const { return Time::FrameCount(); }
    // A step of 1/64 s is exact in binary floating point, so game time adds up without rounding
    // and waits in seconds end on a predictable frame.
    HeadlessApp app{1.0f / 64.0f};
    GameObject* obj = nullptr;
    // Both pointers are plain and dangle once the object's destruction completes; a test that
    // destroys obj must not read host after the next step.
    Host* host = nullptr;
};

TEST_F(RoutineTest, FirstSegmentRunsInsideStartAndEachWaitIsOneFrame) {
    long long f0 = frame();
    host->StartRoutine(CountFrames(host, 2));
    // The mark is there before any frame is stepped: the body runs up to its first wait during the
    // StartRoutine call.
    ASSERT_EQ(host->marks, std::vector<std::string>{"begin"});
    app.StepFrames(1);
    app.StepFrames(1);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"begin", "frame" + std::to_string(f0 + 1),
                                                     "frame" + std::to_string(f0 + 2), "end"}));
    // The last resume falls through to the end of the body, so the routine leaves the count in
    // that same step and needs no extra frame.
    EXPECT_EQ(app.world().runningRoutineCount(), 0u);
}

// The owners of the running routines, in start order: one entry per routine,
// and none for a routine that finished or whose owner was destroyed.
TEST_F(RoutineTest, RunningOwnersListsEachRunningRoutinesOwner) {
    GameObject* other = GameObject::Create("Other");
    Host* second = other->AddComponent<Host>();
    host->StartRoutine(CountFrames(host, 1));
    second->StartRoutine(CountFrames(second, 5));
    host->StartRoutine(CountFrames(host, 5));
    EXPECT_EQ(app.world().routines().RunningOwners(), (std::vector<Component*>{host, second, host}));
    // Two steps finish the one-frame routine, while both five-frame ones still have waits left.
    // The host stays listed through its second routine, now after the other owner.
    app.StepFrames(2);
    EXPECT_EQ(app.world().routines().RunningOwners(), (std::vector<Component*>{second, host}));
    Object::Destroy(other);
    app.StepFrames(1);
    // The host's remaining routine has used three of its five waits here, so the list shrinks
    // because of the destruction and not because a routine ran out.
    EXPECT_EQ(app.world().routines().RunningOwners(), std::vector<Component*>{host});
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerWhenDone) {
    host->StartRoutine(Parent(host));
    EXPECT_EQ(host->marks, (std::vector<std::string>{"parent-begin", "child-begin"}));
    app.StepFrames(1);
    EXPECT_EQ(host->marks.size(), 2u);
    app.StepFrames(1);
    // The second step ends the child's wait, and the parent goes on in that same step; being
    // resumed costs the caller no frame.
    EXPECT_EQ(host->marks, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, WaitForSecondsUsesGameTime) {
    long long f0 = frame();
    host->StartRoutine(WaitSeconds(host, 0.0625f));
    app.StepFrames(3);
    // Three steps make 3/64 s, still short of the 4/64 s asked for.
    EXPECT_TRUE(host->marks.empty());
    app.StepFrames(2);
    ASSERT_EQ(host->marks.size(), 1u);
    // 1/16 s at 1/64 s per frame: the fourth frame after the start.
    EXPECT_EQ(host->marks[0], "t=" + std::to_string(f0 + 4));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool ready = false;
    // The host and flag are passed as parameters, which are copied into the coroutine frame.
    // Captures would live in the lambda object instead, and the coroutine would depend on that
    // object staying alive.
    auto wait = [](Host* h, bool* flag) -> Routine {
        co_await WaitUntil{[flag] { return *flag; }};
        h->marks.push_back("ready");
    };
    host->StartRoutine(wait(host, &ready));
    app.StepFrames(3);
    EXPECT_TRUE(host->marks.empty());
    ready = true;
    // The flag changes between two steps, so the wait sees it only when the next step checks the
    // condition again.
    app.StepFrames(1);
    EXPECT_EQ(host->marks, std::vector<std::string>{"ready"});
}

TEST_F(RoutineTest, StopOneLeavesTheOthers) {
    RoutineHandle a = host->StartRoutine(CountFrames(host, 3));
    // At 1/64 s per frame, 0.02 s is 1.28 frames, so this timer ends on the second step, well
    // within the five run below.
    host->StartRoutine(WaitSeconds(host, 0.02f));
    host->StopRoutine(a);
    app.StepFrames(5);
    EXPECT_EQ(host->marks.size(), 2u) << "begin of the stopped one, then the timer";
    EXPECT_EQ(host->marks[0], "begin");
    EXPECT_EQ(host->marks[1].substr(0, 2), "t=");
}

TEST_F(RoutineTest, StopAllEndsEveryRoutineOfTheComponentOnly) {
    auto* other = GameObject::Create("Other")->AddComponent<Host>();
    host->StartRoutine(CountFrames(host, 3));
    host->StartRoutine(CountFrames(host, 3));
    other->StartRoutine(CountFrames(other, 1));
    host->StopAllRoutines();
    app.StepFrames(3);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"begin", "begin"}));
    // The other host's one-frame routine must reach its end, which shows that stopping is limited
    // to the component it was called on.
    EXPECT_EQ(other->marks.back(), "end");
}

// Deactivation or destruction of the object ends its routines; merely
// disabling the component does not.
enum class Ending { Deactivate, DeactivateParent, Destroy, DisableComponent };
// GoogleTest finds this overload by the argument's type, and PrintToStringParamName turns its
// output into the test's name. The array is indexed by the enum's value, so both lists must keep
// the same order, and the names may hold only letters, digits and underscores.
void PrintTo(Ending value, std::ostream* os) {
    static const char* const names[] = {"Deactivate", "DeactivateParent", "Destroy", "DisableComponent"};
    *os << names[static_cast<int>(value)];
}

// RoutineTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RoutineEndingTest : public RoutineTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(RoutineEndingTest, EndsOrKeepsRunning) {
    GameObject* parent = GameObject::Create("Parent");
    obj->transform()->SetParent(parent->transform());
    host->StartRoutine(CountFrames(host, 3));
    // Uses one of the three waits, so the routine is in the middle of its loop, with two marks
    // left behind, when the ending is applied.
    app.StepFrames(1);
    switch (GetParam()) {
        case Ending::Deactivate: obj->SetActive(false); break;
        case Ending::DeactivateParent: parent->SetActive(false); break;
        case Ending::Destroy: Object::Destroy(obj); break;
        case Ending::DisableComponent: host->SetEnabled(false); break;
    }
    // Reading the host is still valid after Object::Destroy, because the object is not freed until
    // the frame completes.
    std::size_t marks = host->marks.size();
    bool keeps = GetParam() == Ending::DisableComponent;
    app.StepFrames(1);  // destruction completes at the end of a frame
    if (keeps) {
        // With the step above this makes four more frames, enough for the two waits that were
        // left.
        app.StepFrames(3);
        EXPECT_EQ(host->marks.back(), "end");
    } else {
        // A destroyed host is freed: its routine would write to freed memory
        // if it still ran, and the count shows it does not.
        if (GetParam() != Ending::Destroy) {
            EXPECT_EQ(host->marks.size(), marks);
        }
        EXPECT_EQ(app.world().runningRoutineCount(), 0u);
        if (GetParam() != Ending::Destroy) {
            // Both objects are made active, since either may be the one that was switched off.
            // Four steps would be enough for a revived routine to finish and leave new marks.
            obj->SetActive(true);
            parent->SetActive(true);
            app.StepFrames(4);
            EXPECT_EQ(host->marks.size(), marks) << "reactivation does not revive a routine";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, RoutineEndingTest,
                         ::testing::Values(Ending::Deactivate, Ending::DeactivateParent, Ending::Destroy,
                                           Ending::DisableComponent),
                         ::testing::PrintToStringParamName());

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsWithAnError) {
    obj->SetActive(false);
    int errors = 0;
    // The listener refers to a local counter, so it has to be unsubscribed before the test
    // returns.
    int token = Debug::LogMessageReceived().Subscribe([&](const std::string&, const std::string&, LogType t) {
        if (t == LogType::Error) ++errors;
    });
    RoutineHandle h = host->StartRoutine(CountFrames(host, 1));
    Debug::LogMessageReceived().Unsubscribe(token);
    // Not even the begin mark is there: calling CountFrames only creates the coroutine, and a
    // refused start runs none of its body.
    EXPECT_TRUE(host->marks.empty());
    EXPECT_EQ(errors, 1);
    // Stopping an empty or finished handle is harmless.
    host->StopRoutine(h);
    host->StopRoutine(RoutineHandle{});
}

TEST_F(RoutineTest, RoutineMayStopItselfAndStartOthers) {
    struct Self : Component {
        RoutineHandle mine;
        int after = 0;
        Routine Run() {
            co_await NextFrame();
            // Tail is started before the stop, so it also shows that StopRoutine ends the one
            // routine given and not the others of the component.
            StartRoutine(Tail());
            // Stopping does not cut off the code that is running; the routine goes on to its next
            // await and is not resumed from there.
            StopRoutine(mine);
            co_await NextFrame();
            ++after;  // never reached
        }
        Routine Tail() {
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<Self>();
    // Run reads mine only after its first wait, by which time StartRoutine has returned and the
    // handle is stored.
    s->mine = s->StartRoutine(s->Run());
    app.StepFrames(4);
    // Tail adds the one. If Run went on after stopping itself, the value would be 2.
    EXPECT_EQ(s->after, 1);
}

// A WaitUntil condition that stops its own routine, or destroys or
// deactivates its owner, ends the routine even when it returns true.
enum class ConditionDoes { StopsItsRoutine, DestroysItsOwner, DeactivatesItsOwner };
void PrintTo(ConditionDoes value, std::ostream* os) {
    static const char* const names[] = {"StopsItsRoutine", "DestroysItsOwner", "DeactivatesItsOwner"};
    *os << names[static_cast<int>(value)];
}

class WaitUntilEndingTest : public RoutineTest, public ::testing::WithParamInterface<ConditionDoes> {};

TEST_P(WaitUntilEndingTest, TheRoutineDoesNotGoOn) {
    struct Waiter : Component {
        ConditionDoes does = ConditionDoes::StopsItsRoutine;
        RoutineHandle mine;
        int resumed = 0;
        Routine Run() {
            // The condition reads a local of the routine after ending it: the
            // routine's frame must outlive the condition's call.
            int local = 7;
            co_await WaitUntil{[this, &local] {
                switch (does) {
                    case ConditionDoes::StopsItsRoutine: StopRoutine(mine); break;
                    case ConditionDoes::DestroysItsOwner: Object::Destroy(gameObject()); break;
                    case ConditionDoes::DeactivatesItsOwner: gameObject()->SetActive(false); break;
                }
                // The result is true, so a scheduler that looked only at the result, and not at
                // whether the routine had just ended, would resume it.
                return local == 7;
            }};
            ++resumed;
        }
    };
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    // The Ref tests false once the component is destroyed, which lets the check below skip a freed
    // Waiter.
    Ref<Waiter> ref(w);
    w->does = GetParam();
    // The handle is also kept outside the component, because mine goes away with it in the
    // destroying case. The stopping case relies on the condition first being checked in a later
    // step, when mine is set.
    RoutineHandle handle = w->mine = w->StartRoutine(w->Run());
    app.StepFrames(1);
    if (ref) {
        EXPECT_EQ(ref->resumed, 0);
    }
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(app.world().runningRoutineCount(), 0u);
    // Further frames give a routine that was only half removed the chance to be resumed by
    // mistake.
    app.StepFrames(2);
}

INSTANTIATE_TEST_SUITE_P(All, WaitUntilEndingTest,
                         ::testing::Values(ConditionDoes::StopsItsRoutine, ConditionDoes::DestroysItsOwner,
                                           ConditionDoes::DeactivatesItsOwner),
                         ::testing::PrintToStringParamName());

// Awaiting another component's routine: that routine is the other
// component's and ends with it; the awaiting one goes on once it has ended
// for any reason, unless its own owner went first.
struct Worker : Component {
    // Points to a counter owned by the test, so the number of steps can still be read after the
    // component is gone.
    int* steps = nullptr;
    Routine Work(int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
            ++*steps;
        }
    }
};

struct Awaiter : Component {
    std::vector<long long>* resumedAt = nullptr;
    Routine WaitFor(Worker* worker, int frames) {
        co_await worker->Work(frames);
        resumedAt->push_back(Time::FrameCount());
    }
    // Waits for a routine that someone else has already started, whereas WaitFor creates the
    // worker's routine and starts it by awaiting it.
    Routine WaitForHandle(RoutineHandle handle) {
        co_await handle;
        resumedAt->push_back(Time::FrameCount());
    }
};

enum class Then { Nothing, DestroyWorker, DeactivateWorker, StopWorkerRoutines, DestroyAwaiter, DestroyBoth };

struct AwaitCase {
    const char* name;
    Then then;
    // Whether the awaiting routine gets past its co_await.
    bool resumes;
    int workSteps;  // of 3
};
void PrintTo(const AwaitCase& c, std::ostream* os) { *os << c.name; }

class AwaitOtherTest : public RoutineTest, public ::testing::WithParamInterface<AwaitCase> {};

TEST_P(AwaitOtherTest, TheAwaitedRoutineBelongsToItsComponent) {
    const AwaitCase& c = GetParam();
    int steps = 0;
    std::vector<long long> resumedAt;
    GameObject* workerObject = GameObject::Create("Worker");
    auto* worker = workerObject->AddComponent<Worker>();
    worker->steps = &steps;
    auto* awaiter = obj->AddComponent<Awaiter>();
    awaiter->resumedAt = &resumedAt;
    long long f0 = frame();
    awaiter->StartRoutine(awaiter->WaitFor(worker, 3));
    app.StepFrames(1);
    // One step of work is done and two are left, so each ending below meets both routines in the
    // middle of their waits.
    ASSERT_EQ(steps, 1);
    switch (c.then) {
        case Then::Nothing: break;
        case Then::DestroyWorker: Object::Destroy(workerObject); break;
        case Then::DeactivateWorker: workerObject->SetActive(false); break;
        case Then::StopWorkerRoutines: worker->StopAllRoutines(); break;
        // Only the waiting side goes away; the worker's routine belongs to the worker and still
        // does all 3 steps.
        case Then::DestroyAwaiter: Object::Destroy(obj); break;
        case Then::DestroyBoth:
            Object::Destroy(obj);
            Object::Destroy(workerObject);
            break;
    }
    app.StepFrames(4);
    EXPECT_EQ(steps, c.workSteps) << c.name;
    ASSERT_EQ(resumedAt.size(), c.resumes ? 1u : 0u) << c.name;
    if (c.then == Then::Nothing) {
        // Three waits started at f0 end at f0 + 3, and the awaiting routine goes on in that same
        // frame.
        EXPECT_EQ(resumedAt[0], f0 + 3) << "in the step in which the awaited routine ends";
    } else if (c.resumes) {
        EXPECT_EQ(resumedAt[0], f0 + 2) << c.name << ": at the first step after the end";
    }
    EXPECT_EQ(app.world().runningRoutineCount(), 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    All, AwaitOtherTest,
    ::testing::Values(AwaitCase{"finishes", Then::Nothing, true, 3},
                      AwaitCase{"worker destroyed", Then::DestroyWorker, true, 1},
                      AwaitCase{"worker deactivated", Then::DeactivateWorker, true, 1},
                      AwaitCase{"worker stops its routines", Then::StopWorkerRoutines, true, 1},
                      AwaitCase{"awaiter destroyed first", Then::DestroyAwaiter, false, 3},
                      AwaitCase{"both destroyed in one frame", Then::DestroyBoth, false, 1}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so
        // "worker destroyed" becomes worker_destroyed.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(RoutineTest, AwaitingAnInactiveComponentsRoutineGoesOnAtOnce) {
    int steps = 0;
    std::vector<long long> resumedAt;
    GameObject* workerObject = GameObject::Create("Worker");
    auto* worker = workerObject->AddComponent<Worker>();
    worker->steps = &steps;
    workerObject->SetActive(false);
    auto* awaiter = obj->AddComponent<Awaiter>();
    awaiter->resumedAt = &resumedAt;
    awaiter->StartRoutine(awaiter->WaitFor(worker, 3));
    // The frame is that of the start itself: the worker's routine cannot run, so the await ends
    // inside StartRoutine without waiting for a step.
    EXPECT_EQ(resumedAt, std::vector<long long>{frame()});
    app.StepFrames(3);
    EXPECT_EQ(steps, 0);
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutine) {
    int steps = 0;
    std::vector<long long> resumedAt;
    GameObject* workerObject = GameObject::Create("Worker");
    auto* worker = workerObject->AddComponent<Worker>();
    worker->steps = &steps;
    auto* awaiter = obj->AddComponent<Awaiter>();
    awaiter->resumedAt = &resumedAt;
    RoutineHandle work = worker->StartRoutine(worker->Work(3));
    awaiter->StartRoutine(awaiter->WaitForHandle(work));
    app.StepFrames(1);
    // The work is cut off after one of its three steps; a stopped routine releases whoever awaits
    // its handle, just as a finished one does.
    worker->StopRoutine(work);
    app.StepFrames(1);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(resumedAt.size(), 1u);
}

TEST_F(RoutineTest, AnotherComponentsRoutineStartedHereEndsWithEitherComponent) {
    for (bool destroyWorker : {true, false}) {
        int steps = 0;
        GameObject* starterObject = GameObject::Create("Starter");
        auto* starter = starterObject->AddComponent<Host>();
        GameObject* workerObject = GameObject::Create("Worker");
        auto* worker = workerObject->AddComponent<Worker>();
        worker->steps = &steps;
        // The routine has two components to depend on: the starter, which runs it, and the worker,
        // whose members its body uses. Running on without the worker would reach through a freed
        // object.
        RoutineHandle h = starter->StartRoutine(worker->Work(3));
        app.StepFrames(1);
        Object::Destroy(destroyWorker ? workerObject : starterObject);
        app.StepFrames(3);
        EXPECT_EQ(steps, 1) << (destroyWorker ? "worker destroyed" : "starter destroyed");
        EXPECT_FALSE(h.IsRunning());
        // Removes the remaining object too, so the second pass starts without leftovers and no
        // worker keeps a pointer to this pass's counter.
        Object::Destroy(destroyWorker ? starterObject : workerObject);
        app.StepFrames(1);
    }
}

}  // namespace

namespace {

// Calls itself depth times before counting, so the innermost level adds first and the total is
// depth + 1. Nothing in it waits for a frame.
Routine Instant(int* count, int depth) {
    if (depth > 0) co_await Instant(count, depth - 1);
    ++*count;
}

Routine ManyInstant(Host* h, int* count, int times) {
    for (int i = 0; i < times; ++i) co_await Instant(count, 0);
    h->marks.push_back("after " + std::to_string(*count));
    // The wait splits the work in two, so the second loop is run by a frame step and not by
    // StartRoutine; both ways in are covered.
    co_await NextFrame();
    for (int i = 0; i < times; ++i) co_await Instant(count, 0);
    h->marks.push_back("after " + std::to_string(*count));
}

}  // namespace

// A nested routine starts, and one that ends lets its caller go on, through
// the scheduler rather than from inside the coroutine frame: however many
// nested routines run in one go (deep, or one after another), the stack does
// not grow with them, in every build (no tail calls needed).
TEST_F(RoutineTest, NestedRoutinesThatNeverWaitRunInOneGoHoweverMany) {
    int deep = 0;
    RoutineHandle nested = host->StartRoutine(Instant(&deep, 5000));
    // Depths 5000 down to 0 each add one. All of it happens within StartRoutine, so the handle
    // already reports the routine as finished.
    EXPECT_EQ(deep, 5001);
    EXPECT_FALSE(nested.IsRunning());

    int count = 0;
    RoutineHandle loop = host->StartRoutine(ManyInstant(host, &count, 300000));
    EXPECT_EQ(host->marks, std::vector<std::string>{"after 300000"});
    app.StepFrames(1);
    // The count carries over the wait: 300000 from the start and another 300000 in the single
    // step.
    EXPECT_EQ(host->marks, (std::vector<std::string>{"after 300000", "after 600000"}));
    EXPECT_FALSE(loop.IsRunning());
}
