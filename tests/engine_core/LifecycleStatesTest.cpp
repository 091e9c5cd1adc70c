// The lifecycle's order rules from each state a component can be in: Start
// runs once however often it is switched before it, OnEnable and OnDisable
// pair up, and a destroyed component gets exactly the hooks it is owed.

#include <gtest/gtest.h>

#include "engine/headless/HeadlessApp.h"
#include "tests/engine_core/Recorder.h"

namespace {

using Log = std::vector<std::string>;

// Drives one Recorder component into a chosen state, switches or destroys it there, and compares
// the hook log with the exact list expected. The log outlives a single test, so SetUp empties it
// before each one. An empty scene is booted first, which lets the tests create objects between
// frames; on an active object Awake and OnEnable then run inside AddComponent, while Start waits
// for the next stepped frame. Destroy leaves the closing hooks to the end of the next stepped
// frame.
class LifecycleStates : public ::testing::Test {
protected:
    void SetUp() override {
        HookLog().clear();
        app.world().RegisterScene("Empty", [] {});
        ASSERT_TRUE(app.Boot("Empty"));
    }
    HeadlessApp app;
};

TEST_F(LifecycleStates, SwitchedOffAndOnBeforeItsStartItStartsOnce) {
    GameObject* o = GameObject::Create("O");
    auto* rec = o->AddComponent<Recorder>("R");
    for (int i = 0; i < 3; ++i) {
        rec->SetEnabled(false);
        rec->SetEnabled(true);
    }
    app.StepFrames(2);
    EXPECT_EQ(HookLog(), (Log{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnEnable", "R.OnDisable", "R.OnEnable",
                              "R.OnDisable", "R.OnEnable", "R.Start"}));
    // Start and the first Update fall in the same frame, so two frames give two updates.
    EXPECT_EQ(rec->updates, 2);
}

TEST_F(LifecycleStates, SwitchedOffBeforeItsStartItStartsOnlyWhenOnAgain) {
    GameObject* o = GameObject::Create("O");
    auto* rec = o->AddComponent<Recorder>("R");
    rec->SetEnabled(false);
    app.StepFrames(2);
    EXPECT_EQ(HookLog(), (Log{"R.Awake", "R.OnEnable", "R.OnDisable"}));
    EXPECT_FALSE(rec->isActiveAndEnabled());
    rec->SetEnabled(true);
    EXPECT_TRUE(rec->isActiveAndEnabled());
    app.StepFrames(1);
    EXPECT_EQ(HookLog().back(), "R.Start");
    EXPECT_EQ(rec->updates, 1);
}

TEST_F(LifecycleStates, SwitchedOffInItsStartItGetsNoStepUntilOnAgainAndNoSecondStart) {
    struct OffInStart : Recorder {
        using Recorder::Recorder;
        void Start() override {
            // The base Start logs first, so R.Start stands before the R.OnDisable that SetEnabled
            // raises at once.
            Recorder::Start();
            SetEnabled(false);
        }
    };
    auto* rec = GameObject::Create("O")->AddComponent<OffInStart>("R");
    app.StepFrames(3);
    // Switching off inside Start also cancels the Update of that same frame.
    EXPECT_EQ(rec->updates, 0);
    rec->SetEnabled(true);
    app.StepFrames(2);
    EXPECT_EQ(rec->updates, 2);
    EXPECT_EQ(HookLog(), (Log{"R.Awake", "R.OnEnable", "R.Start", "R.OnDisable", "R.OnEnable"}));
}

// Destroyed from each state, a component gets OnDisable only if it is
// enabled and OnDestroy only if it woke, once each, at the end of the frame.
enum class Before { NeverActive, Disabled, StartPending, Running, StartedThenOff, ObjectOff };
// GoogleTest calls PrintTo to name each parameterized case. The names are indexed by enum value,
// so they must keep the order of Before.
void PrintTo(Before value, std::ostream* os) {
    static const char* const names[] = {"NeverActive", "Disabled", "StartPending", "Running", "StartedThenOff", "ObjectOff"};
    *os << names[static_cast<int>(value)];
}

struct DestroyCase {
    Before state;
    Log owed;
};
// Only the state is printed: a test name suffix may hold just letters, digits and underscores,
// which a list of hooks would break.
void PrintTo(const DestroyCase& c, std::ostream* os) { PrintTo(c.state, os); }

class DestroyedFrom : public LifecycleStates, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyedFrom, GetsExactlyTheHooksItIsOwed) {
    GameObject* o = GameObject::Create("O");
    // Must come before AddComponent: on an active object the component would wake at once.
    if (GetParam().state == Before::NeverActive) o->SetActive(false);
    auto* rec = o->AddComponent<Recorder>("R");
    switch (GetParam().state) {
        case Before::NeverActive: break;
        case Before::Disabled: rec->SetEnabled(false); break;
        // AddComponent has already woken and enabled it, and no frame has run yet to start it.
        case Before::StartPending: break;
        case Before::Running: app.StepFrames(1); break;
        case Before::StartedThenOff:
            app.StepFrames(1);
            rec->SetEnabled(false);
            break;
        case Before::ObjectOff:
            app.StepFrames(1);
            o->SetActive(false);
            break;
    }
    // Drops the hooks raised on the way into the state, so the log below holds only what the
    // destroy brings.
    HookLog().clear();
    Object::Destroy(rec);
    EXPECT_FALSE(rec->isActiveAndEnabled());
    EXPECT_TRUE(HookLog().empty()) << "the hooks wait for the end of the frame";
    // The hooks come in the first frame; the second shows that they do not come again.
    app.StepFrames(2);
    EXPECT_EQ(HookLog(), GetParam().owed);
    EXPECT_TRUE(o->IsLive());
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EachState, DestroyedFrom,
    ::testing::Values(DestroyCase{Before::NeverActive, {}}, DestroyCase{Before::Disabled, {"R.OnDestroy"}},
                      DestroyCase{Before::StartPending, {"R.OnDisable", "R.OnDestroy"}},
                      DestroyCase{Before::Running, {"R.OnDisable", "R.OnDestroy"}},
                      DestroyCase{Before::StartedThenOff, {"R.OnDestroy"}},
                      DestroyCase{Before::ObjectOff, {"R.OnDestroy"}}),
    ::testing::PrintToStringParamName());

TEST_F(LifecycleStates, ADestroyedComponentCannotBeSwitchedBackOn) {
    GameObject* o = GameObject::Create("O");
    auto* rec = o->AddComponent<Recorder>("R");
    app.StepFrames(1);
    Object::Destroy(rec);
    // The component stays in memory until the end of the frame, so these calls still reach a valid
    // object.
    rec->SetEnabled(false);
    rec->SetEnabled(true);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FALSE(rec->isActiveAndEnabled());
    app.StepFrames(1);
    // The switch-off of its object took its OnDisable early; nothing re-enabled it.
    EXPECT_EQ(HookLog(), (Log{"R.Awake", "R.OnEnable", "R.Start", "R.OnDisable", "R.OnDestroy"}));
}

}  // namespace
