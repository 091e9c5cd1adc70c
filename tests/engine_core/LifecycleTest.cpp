// Lifecycle order across creation, activation, enabling and destruction.

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/headless/HeadlessApp.h"
#include "tests/engine_core/Recorder.h"

using Log = std::vector<std::string>;

// Builds small object trees, changes them by activation, enabling, reparenting or destruction, and
// checks the hook log, the handles and the step counts after each change. Switching something on
// or off raises its hooks inside the call, while Start and the hooks of a destroy wait for a
// stepped frame, so where a test calls StepFrames is part of what it checks. SetUp empties the
// log, which outlives a single test, but boots nothing: a test either registers its own scene or
// calls BootEmpty before it creates objects. Many tests clear the log again halfway, to compare
// only the hooks of the step under test.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { HookLog().clear(); }
    // Boots an empty scene so objects can be created inside frames.
    void BootEmpty() {
        app.world().RegisterScene("Empty", [] {});
        ASSERT_TRUE(app.Boot("Empty"));
    }
    HeadlessApp app;
};

TEST_F(LifecycleTest, SceneBuildAwakensEveryObjectBeforeAnyOnEnableAndStartsNextFrame) {
    app.world().RegisterScene("Two", [] {
        GameObject::Create("A")->AddComponent<Recorder>();
        GameObject* b = GameObject::Create("B");
        b->AddComponent<Recorder>();
        // C is a child of B, yet it shows up in the log by creation order like the two roots.
        GameObject::Create("C", b->transform())->AddComponent<Recorder>();
    });
    ASSERT_TRUE(app.Boot("Two"));
    // Awake and OnEnable come per object in build order; Start waits for the first frame.
    EXPECT_EQ(HookLog(), (Log{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}));
    HookLog().clear();
    app.StepFrames(1);
    EXPECT_EQ(HookLog(), (Log{"A.Start", "B.Start", "C.Start"}));
    HookLog().clear();
    app.StepFrames(3);
    // Start does not come again. Updates leave no trace here because a Recorder logs them only
    // when logUpdates is set.
    EXPECT_TRUE(HookLog().empty());
}

TEST_F(LifecycleTest, InactiveObjectIsNotAwakenedUntilFirstActivation) {
    BootEmpty();
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    HookLog().clear();
    // The child is switched on itself, but the inactive parent holds back even its Awake.
    auto* child = GameObject::Create("Child", parent->transform())->AddComponent<Recorder>();
    EXPECT_TRUE(HookLog().empty());
    app.StepFrames(2);
    EXPECT_TRUE(HookLog().empty());
    EXPECT_EQ(child->updates, 0);

    parent->SetActive(true);
    // Both hooks ran inside SetActive, before any frame was stepped.
    EXPECT_EQ(HookLog(), (Log{"Child.Awake", "Child.OnEnable"}));
    app.StepFrames(1);
    EXPECT_EQ(HookLog().back(), "Child.Start");
    // The frame that ran Start also ran the first Update.
    EXPECT_EQ(child->updates, 1);

    // Later activations raise OnEnable/OnDisable only: Awake and Start are once.
    HookLog().clear();
    parent->SetActive(false);
    parent->SetActive(true);
    app.StepFrames(1);
    EXPECT_EQ(HookLog(), (Log{"Child.OnDisable", "Child.OnEnable"}));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryAncestor) {
    BootEmpty();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* c = GameObject::Create("C", b->transform());
    // Switching B off leaves the own flag of C alone; C is inactive only through its ancestor,
    // which is why activeSelf stays true below.
    b->SetActive(false);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    // Activating the child of an inactive parent changes nothing visible.
    auto* rec = c->AddComponent<Recorder>();
    c->SetActive(true);
    EXPECT_FALSE(rec->isActiveAndEnabled());
    b->SetActive(true);
    // C was never touched between these two checks: turning on its one inactive ancestor is enough
    // to enable the component.
    EXPECT_TRUE(rec->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStepsButKeepsItsObjectAlive) {
    BootEmpty();
    GameObject* o = GameObject::Create("O");
    auto* rec = o->AddComponent<Recorder>();
    app.StepFrames(1);
    HookLog().clear();
    rec->SetEnabled(false);
    // A Recorder added without a label logs under the name of its object, here O.
    EXPECT_EQ(HookLog(), (Log{"O.OnDisable"}));
    int before = rec->updates;
    app.StepFrames(3);
    EXPECT_EQ(rec->updates, before);
    rec->SetEnabled(true);
    app.StepFrames(1);
    // One frame gives exactly one update: the three frames spent disabled are not made up for.
    EXPECT_EQ(rec->updates, before + 1);
}

TEST_F(LifecycleTest, ComponentCreatedDuringAFrameStartsAtTheStartOfTheNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            // Without this guard each frame would spawn another object and spoil the second log
            // check.
            if (spawned) return;
            spawned = true;
            auto* r = GameObject::Create("Late")->AddComponent<Recorder>();
            // Set only after AddComponent has returned, so Awake and OnEnable are already in the
            // log by now.
            r->logUpdates = true;
        }
    };
    app.world().RegisterScene("S", [] { GameObject::Create("Spawner")->AddComponent<Spawner>(); });
    ASSERT_TRUE(app.Boot("S"));
    app.StepFrames(1);
    // Created inside Update: awakened and enabled at once, no Update in this frame.
    EXPECT_EQ(HookLog(), (Log{"Late.Awake", "Late.OnEnable"}));
    HookLog().clear();
    app.StepFrames(1);
    EXPECT_EQ(HookLog(), (Log{"Late.Start", "Late.Update", "Late.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiatedTemplateIsAnIndependentCopyWithInnerReferences) {
    BootEmpty();
    struct Link : Component {
        Ref<GameObject> target;
    };
    Template tpl("Pair", [](Transform* parent) {
        GameObject* root = GameObject::Create("Pair", parent);
        GameObject* child = GameObject::Create("Child", root->transform());
        // The link points at the child made in the same build, so each instance must end up
        // referring to its own child and not to that of another.
        root->AddComponent<Link>()->target = child;
        child->AddComponent<Recorder>();
        return root;
    });
    GameObject* a = Instantiate(tpl);
    // This overload also places the new root, which the check on x = 2 below confirms.
    GameObject* b = Instantiate(tpl, Vector3{2, 0, 0}, Quaternion{});
    ASSERT_NE(a, b);
    EXPECT_EQ(a->GetComponent<Link>()->target.Get(), a->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(b->GetComponent<Link>()->target.Get(), b->transform()->GetChild(0)->gameObject());
    EXPECT_FLOAT_EQ(b->transform()->position().x, 2.0f);
    // Awake and OnEnable ran before Instantiate returned.
    EXPECT_EQ(HookLog(), (Log{"Child.Awake", "Child.OnEnable", "Child.Awake", "Child.OnEnable"}));
    // Destroying one instance must leave the other and its inner reference alone, which would fail
    // if the two shared a child.
    Object::Destroy(a);
    app.StepFrames(1);
    EXPECT_TRUE(b->IsLive());
    EXPECT_TRUE(b->GetComponent<Link>()->target.IsLive());
}

TEST_F(LifecycleTest, DestroyIsDeferredButHandlesDieAtOnce) {
    BootEmpty();
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    auto* rec = child->AddComponent<Recorder>();
    // Both handles are taken before the destroy. The second one points at a component of the
    // child, so it shows that the whole subtree dies with the parent.
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> recRef(rec);
    app.StepFrames(1);
    HookLog().clear();

    Object::Destroy(parent);
    EXPECT_FALSE(parentRef.IsLive());
    EXPECT_FALSE(recRef.IsLive());
    EXPECT_TRUE(HookLog().empty()) << "hooks of a destroyed object run at the end of the frame";
    // Even a search that includes inactive objects no longer finds the component, though its hooks
    // have not run yet.
    EXPECT_EQ(FindObjectOfType<Recorder>(FindInactive::Include), nullptr);
    app.StepFrames(1);
    // Only the parent was passed to Destroy; the child's component still gets both hooks,
    // OnDisable first.
    EXPECT_EQ(HookLog(), (Log{"C.OnDisable", "C.OnDestroy"}));
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

// Handles share a token that is made only when the first handle is taken,
// so one taken after the destroy (before the memory goes, or from OnDestroy
// itself) must still see the object dead.
TEST_F(LifecycleTest, AHandleTakenAfterTheDestroyIsNotLive) {
    struct Grabber : Component {
        Ref<Grabber>* out = nullptr;
        // Writes through a pointer to a local of the test, since the component itself is gone by
        // the time the handle is checked.
        void OnDestroy() override { *out = Ref<Grabber>(this); }
    };
    BootEmpty();
    GameObject* object = GameObject::Create("O");
    GameObject* child = GameObject::Create("C", object->transform());
    Ref<Grabber> fromHook;
    child->AddComponent<Grabber>()->out = &fromHook;
    EXPECT_TRUE(object->IsLive());
    EXPECT_TRUE(child->transform()->IsLive());
    Object::Destroy(object);
    // The object is marked as destroyed but not yet freed, so taking a handle from the raw pointer
    // is still valid here. After the step below only the handles may be used.
    Ref<GameObject> late(object);
    Ref<Transform> lateTransform(child->transform());
    EXPECT_FALSE(object->IsLive());
    EXPECT_FALSE(late.IsLive());
    EXPECT_FALSE(lateTransform.IsLive());
    app.StepFrames(1);
    EXPECT_FALSE(late.IsLive());
    EXPECT_FALSE(fromHook.IsLive());
    EXPECT_EQ(fromHook.Get(), nullptr);
}

// A raw pointer becomes a handle only where the code says so (a handle's
// construction, or an assignment to one), and a handle becomes a raw pointer
// only through Get or a cast, so a liveness check is never skipped unseen.
static_assert(!std::is_convertible_v<GameObject*, Ref<GameObject>>);
// This holds together with the assert above because the constructor is explicit:
// Ref<GameObject>(pointer) compiles, while passing a pointer where a Ref is expected does not.
static_assert(std::is_constructible_v<Ref<GameObject>, GameObject*>);
// Assignment from a pointer is allowed, also from a derived type to a handle of its base.
static_assert(std::is_assignable_v<Ref<Component>&, Transform*>);
static_assert(!std::is_convertible_v<Ref<GameObject>, GameObject*>);
// Going from a derived handle to a base handle may be implicit, because the result is still a
// handle and keeps its liveness check.
static_assert(std::is_convertible_v<Ref<Transform>, Ref<Component>>);

TEST_F(LifecycleTest, AHandleAssignedFromAPointerDiesWithItsTarget) {
    BootEmpty();
    GameObject* object = GameObject::Create("O");
    Ref<Component> handle;
    handle = object->transform();
    EXPECT_EQ(handle.Get(), object->transform());
    // The handle refers to the transform, not to the object, so it must die through its owner.
    Object::Destroy(object);
    EXPECT_FALSE(handle.IsLive());
    app.StepFrames(1);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingSiblingsDuringIterationSkipsThemSafely) {
    // Each killer destroys every other killer in its Update: only the first
    // to run may act, and nobody is called after being destroyed.
    struct Killer : Component {
        int updates = 0;
        void Update() override {
            ++updates;
            // The search returns its own list of pointers. Those it names stay in memory until the
            // end of the frame, so destroying objects while walking the list is fine.
            for (Killer* other : FindObjectsOfType<Killer>())
                if (other != this) Object::Destroy(other->gameObject());
        }
    };
    app.world().RegisterScene("S", [] {
        for (int i = 0; i < 5; ++i) GameObject::Create("K" + std::to_string(i))->AddComponent<Killer>();
    });
    ASSERT_TRUE(app.Boot("S"));
    // Handles, not raw pointers, because four of the five objects are freed by the end of the
    // first frame.
    std::vector<Ref<Killer>> killers;
    for (Killer* k : FindObjectsOfType<Killer>()) killers.emplace_back(k);
    app.StepFrames(1);
    int live = 0;
    for (auto& k : killers) live += k.IsLive() ? 1 : 0;
    EXPECT_EQ(live, 1);
    app.StepFrames(2);
    for (auto& k : killers)
        if (k.IsLive()) {
            // One update from the first step and two from the second. More or fewer would mean the
            // survivor was stepped twice or skipped while the others went.
            EXPECT_EQ(k->updates, 3);
        }
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    BootEmpty();
    GameObject* o = GameObject::Create("O");
    auto* rec = o->AddComponent<Recorder>();
    app.StepFrames(1);
    Object::Destroy(rec);
    // The component is out of the object's list at once, before its OnDestroy has run.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    app.StepFrames(1);
    EXPECT_TRUE(o->IsLive());
    EXPECT_EQ(HookLog().back(), "O.OnDestroy");
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    BootEmpty();
    // Throws in every frame, so the Recorder on the other object must get its update in both
    // frames despite it.
    GameObject::Create("T")->AddComponent<Thrower>();
    auto* rec = GameObject::Create("R")->AddComponent<Recorder>();
    std::vector<std::string> errors;
    int token = Debug::LogMessageReceived().Subscribe([&](const std::string& message, const std::string&, LogType type) {
        // Accepts either type, because the test cares that the failure is reported and not under
        // which of the two it is filed.
        if (type == LogType::Exception || type == LogType::Error) errors.push_back(message);
    });
    app.StepFrames(2);
    Debug::LogMessageReceived().Unsubscribe(token);  // the log outlives this test's locals
    EXPECT_EQ(rec->updates, 2);
    // Stops the test here when nothing was logged, as front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    BootEmpty();
    auto* rec = GameObject::Create("O")->AddComponent<Recorder>();
    // 60 frames of 1/60 s make one second: 50 fixed steps of 0.02 s.
    app.StepFrames(60);
    // The tolerance of 1 allows for rounding: sixty float steps of 1/60 can add up to slightly
    // less than a second, which leaves the last fixed step for the next frame.
    EXPECT_NEAR(rec->fixedUpdates, 50, 1);
    EXPECT_EQ(rec->updates, 60);
}

TEST_F(LifecycleTest, TransformWorldAndLocalStayConsistentWhenReparenting) {
    BootEmpty();
    GameObject* a = GameObject::Create("A");
    a->transform()->SetLocalPosition({1, 2, 0});
    a->transform()->SetLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("B");
    b->transform()->SetPosition({3, 2, 0});
    // Keeping the world position means the local one is worked out from the parent: (3 - 1) / 2 =
    // 1, with A at x = 1 and scale 2.
    b->transform()->SetParent(a->transform(), KeepWorld::Yes);
    EXPECT_NEAR(b->transform()->position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(b->transform()->localPosition().x, 1.0f, 1e-5f);
    // Without keeping the world position the local value stays as it is, so local x = 1 now reads
    // as world x = 1 and the object jumps from 3.
    b->transform()->SetParent(nullptr, KeepWorld::No);
    EXPECT_NEAR(b->transform()->position().x, 1.0f, 1e-5f);
    EXPECT_EQ(a->transform()->Find("B"), nullptr);
}

// An object that joins a destroyed hierarchy (made under it, moved under it,
// or given a component) goes with it, and one moved out of it is still
// destroyed: every handle is dead at once, hooks run once, memory is freed at
// the end of the frame and nothing is stepped after it is freed.
enum class Joins {
    CreatedUnder,
    MovedUnder,
    ComponentAdded,
    CreatedUnderItInOnDestroy,
    MovedOut,
    DestroyedThenMovedUnderDestroyed,
};
// The names are indexed by enum value, so a new entry in Joins needs its name at the same place
// here.
void PrintTo(Joins value, std::ostream* os) {
    static const char* const names[] = {"CreatedUnder", "MovedUnder", "ComponentAdded", "CreatedUnderItInOnDestroy", "MovedOut", "DestroyedThenMovedUnderDestroyed"};
    *os << names[static_cast<int>(value)];
}

class DestroyedHierarchyTest : public LifecycleTest, public ::testing::WithParamInterface<Joins> {};

namespace {
// Touches its transform chain and runs a routine, so a stale one would be seen.
struct Toucher : Recorder {
    using Recorder::Recorder;
    // The base call keeps the Awake entry in the log. The routine starts once, since Awake runs
    // once per component.
    void Awake() override {
        Recorder::Awake();
        StartRoutine(Spin());
    }
    void Update() override {
        Recorder::Update();
        (void)transform()->position();
        (void)gameObject()->activeInHierarchy();
    }
    // Never finishes by itself, so it goes on counting as a running routine until its component
    // stops it. That makes runningRoutineCount a measure of which Touchers still live.
    Routine Spin() {
        while (true) {
            (void)transform()->position();
            co_await NextFrame();
        }
    }
};
// Creates a child under its own object from inside OnDestroy, when that object is already on its
// way out. The handle is static because the component is gone before the test reads it. It keeps
// its value from case to case, which does no harm while it is empty or dead.
struct SpawnsChildOnDestroy : Component {
    inline static Ref<GameObject> made;
    void OnDestroy() override {
        GameObject* child = GameObject::Create("Late", transform());
        child->AddComponent<Toucher>("Late");
        made = child;
    }
};
}  // namespace

TEST_P(DestroyedHierarchyTest, GoesWithItAndIsFreedOnce) {
    BootEmpty();
    GameObject* parent = GameObject::Create("P");
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Toucher>("Other");
    app.StepFrames(1);
    // Counted with P and Other both in place; each case below states its result relative to this
    // number.
    const std::size_t before = app.world().objectCount();
    HookLog().clear();

    Ref<GameObject> joiner;
    Log expected;
    std::size_t after = before - 1;  // P goes
    switch (GetParam()) {
        // C is born into a destroyed hierarchy, so it never wakes and the expected log stays
        // empty. It also must not add to the object count, which is why the default of one fewer
        // still holds.
        case Joins::CreatedUnder: {
            Object::Destroy(parent);
            GameObject* child = GameObject::Create("C", parent->transform());
            child->AddComponent<Toucher>("C");
            joiner = child;
            break;
        }
        case Joins::MovedUnder:
            Object::Destroy(parent);
            // Other was alive until this move. Joining the destroyed parent costs it its life, so
            // two objects go, and its hooks run as if it had been destroyed directly.
            other->transform()->SetParent(parent->transform());
            joiner = other;
            expected = {"Other.OnDisable", "Other.OnDestroy"};
            after = before - 2;
            break;
        case Joins::ComponentAdded:
            Object::Destroy(other);
            // The added component must leave no entry in the log: the expected list names only the
            // Toucher that was there before the destroy.
            other->AddComponent<Toucher>("Added");
            joiner = other;
            expected = {"Other.OnDisable", "Other.OnDestroy"};
            after = before - 1;  // Other goes, P stays
            break;
        // The child is made only during the step below, so joiner stays empty here and the static
        // handle is checked instead.
        case Joins::CreatedUnderItInOnDestroy:
            parent->AddComponent<SpawnsChildOnDestroy>();
            Object::Destroy(parent);
            break;
        case Joins::MovedOut:
            other->transform()->SetParent(parent->transform());
            Object::Destroy(parent);
            // Moving out after the destroy does not rescue Other: it was marked together with its
            // parent.
            other->transform()->SetParent(nullptr);
            joiner = other;
            expected = {"Other.OnDisable", "Other.OnDestroy"};
            after = before - 2;
            break;
        // Other is doomed twice, by its own destroy and by its new parent, yet each hook may
        // appear only once and the count may fall only by two.
        case Joins::DestroyedThenMovedUnderDestroyed:
            Object::Destroy(parent);
            Object::Destroy(other);
            other->transform()->SetParent(parent->transform());
            joiner = other;
            expected = {"Other.OnDisable", "Other.OnDestroy"};
            after = before - 2;
            break;
    }
    EXPECT_FALSE(joiner.IsLive()) << "a handle into a destroyed hierarchy is dead at once";
    // The objects go at the end of the first frame. The other two frames would step any component
    // or routine left behind.
    app.StepFrames(3);
    EXPECT_EQ(HookLog(), expected);
    EXPECT_FALSE(SpawnsChildOnDestroy::made.IsLive());
    EXPECT_EQ(app.world().objectCount(), after);
    for (Toucher* t : FindObjectsOfType<Toucher>(FindInactive::Include)) EXPECT_EQ(t->label(), "Other");
    // Other survives in just these two cases and brings its one spinning routine. In the other
    // four nothing may be left running.
    std::size_t routines = GetParam() == Joins::CreatedUnder || GetParam() == Joins::CreatedUnderItInOnDestroy ? 1u : 0u;
    EXPECT_EQ(app.world().runningRoutineCount(), routines) << "only Other's routine, if Other lives";
}

// The cases are listed by hand, so a new entry in Joins is not tested until it is added here.
INSTANTIATE_TEST_SUITE_P(All, DestroyedHierarchyTest,
                         ::testing::Values(Joins::CreatedUnder, Joins::MovedUnder, Joins::ComponentAdded,
                                           Joins::CreatedUnderItInOnDestroy, Joins::MovedOut,
                                           Joins::DestroyedThenMovedUnderDestroyed),
                         ::testing::PrintToStringParamName());

// A parent's OnDisable that switches off one of its descendants must not cost
// that descendant its OnDisable: it stops its steps and routines like the
// rest, and its next activation is paired with an OnEnable.
class SwitchedOffInOnDisableTest : public LifecycleTest, public ::testing::WithParamInterface<int> {};

TEST_P(SwitchedOffInOnDisableTest, DescendantStillGetsItsOnDisable) {
    struct SwitchesOff : Component {
        GameObject* target = nullptr;
        // Runs while the parent is still being switched off, so the target's own flag changes in
        // the middle of the walk through the tree.
        void OnDisable() override { target->SetActive(false); }
    };
    struct Ticker : Recorder {
        using Recorder::Recorder;
        int ticks = 0;
        void OnEnable() override {
            Recorder::OnEnable();
            // Starts a new routine on every enable, so one that outlived a disable would show up
            // later as a second running routine.
            StartRoutine(Tick());
        }
        Routine Tick() {
            while (true) {
                ++ticks;
                co_await NextFrame();
            }
        }
    };
    BootEmpty();
    GameObject* parent = GameObject::Create("P");
    GameObject* target = parent;
    // Builds a chain below P: with 1 the target is a child, with 2 a grandchild.
    for (int depth = 0; depth < GetParam(); ++depth) target = GameObject::Create("D", target->transform());
    auto* ticker = target->AddComponent<Ticker>("T");
    parent->AddComponent<SwitchesOff>()->target = target;
    app.StepFrames(1);
    HookLog().clear();

    parent->SetActive(false);
    EXPECT_EQ(HookLog(), (Log{"T.OnDisable"}));
    EXPECT_FALSE(ticker->isActiveAndEnabled());
    // The counts are taken after the switch-off, so any later step or routine turn shows as a
    // difference.
    int updates = ticker->updates;
    int ticks = ticker->ticks;
    app.StepFrames(2);
    EXPECT_EQ(ticker->updates, updates);
    EXPECT_EQ(ticker->ticks, ticks);

    parent->SetActive(true);
    // The parent is on again, but OnDisable cleared the target's own flag, and only a call on the
    // target itself can set it.
    app.StepFrames(1);
    EXPECT_EQ(ticker->updates, updates) << "it is still switched off itself";
    target->SetActive(true);
    EXPECT_EQ(HookLog(), (Log{"T.OnDisable", "T.OnEnable"}));
    // Just the routine of the second OnEnable. A count of 2 would mean the first one survived the
    // switch-off.
    EXPECT_EQ(app.world().runningRoutineCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Depth, SwitchedOffInOnDisableTest, ::testing::Values(1, 2), ::testing::PrintToStringParamName());

// A child whose OnEnable switches its parent off again, while the parent is
// being activated: its siblings are neither awakened nor enabled, and the
// child itself gets one OnEnable paired with one OnDisable.
class SwitchedOffWhileActivatingTest : public LifecycleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SwitchedOffWhileActivatingTest, SiblingsStayOffAndHooksPair) {
    struct SwitchesParentOffOnce : Recorder {
        using Recorder::Recorder;
        bool done = false;
        void OnEnable() override {
            Recorder::OnEnable();
            // Lets the second activation at the end of the test go through; without the flag the
            // parent would be switched off every time.
            if (done) return;
            done = true;
            // The outer SetActive(true) on the parent is still running here, with B not reached
            // yet.
            transform()->parent()->gameObject()->SetActive(false);
        }
    };
    const bool siblingAwake = GetParam();
    BootEmpty();
    GameObject* parent = GameObject::Create("P");
    GameObject* first = GameObject::Create("A", parent->transform());
    GameObject* sibling = GameObject::Create("B", parent->transform());
    // With the parent off before B gets its Recorder, that component has never woken. Otherwise it
    // wakes at once and starts in the frame below.
    if (!siblingAwake) parent->SetActive(false);
    auto* b = sibling->AddComponent<Recorder>();
    app.StepFrames(1);
    parent->SetActive(false);
    // Added while the parent is off, so its first Awake and OnEnable wait for the activation under
    // test.
    first->AddComponent<SwitchesParentOffOnce>();
    HookLog().clear();

    parent->SetActive(true);
    // Nothing from B may appear, and A must get its OnDisable although it was enabled only a
    // moment before.
    EXPECT_EQ(HookLog(), (Log{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    EXPECT_FALSE(parent->activeSelf());
    EXPECT_FALSE(b->isActiveAndEnabled());
    int updates = b->updates;
    app.StepFrames(2);
    EXPECT_EQ(b->updates, updates);

    HookLog().clear();
    parent->SetActive(true);
    Log expected{"A.OnEnable"};
    // An Awake that was held back comes now, just before the first OnEnable; a sibling that woke
    // earlier gets OnEnable alone.
    if (!siblingAwake) expected.push_back("B.Awake");
    expected.push_back("B.OnEnable");
    EXPECT_EQ(HookLog(), expected);
}

INSTANTIATE_TEST_SUITE_P(SiblingAwake, SwitchedOffWhileActivatingTest, ::testing::Bool(),
                         ::testing::PrintToStringParamName());

// A component added inside Awake wakes (and is enabled) before AddComponent
// returns; the object's other components wake after the running Awake, in
// their own order, never inside it.
struct AddsInAwake : Component {
protected:
    void Awake() override {
        // The two marks bracket the hook, so the log shows whether something ran inside it or
        // after it.
        HookLog().push_back("A.Awake>");
        gameObject()->AddComponent<Recorder>("C");
        HookLog().push_back("A.Awake<");
    }
    void OnEnable() override { HookLog().push_back("A.OnEnable"); }
};

enum class WakesBy { Activation, SceneBuild };
// Indexed by enum value, so the names must stay in the order of WakesBy.
void PrintTo(WakesBy value, std::ostream* os) {
    static const char* const names[] = {"Activation", "SceneBuild"};
    *os << names[static_cast<int>(value)];
}

class AddInAwakeTest : public LifecycleTest, public ::testing::WithParamInterface<WakesBy> {};

// Runs the same build by two routes and expects one and the same log, so both routes must follow
// the same wake order.
TEST_P(AddInAwakeTest, TheAddedComponentWakesInsideTheHookTheOthersAfterIt) {
    auto build = [](Transform* parent) {
        GameObject* o = GameObject::Create("O", parent);
        o->AddComponent<AddsInAwake>();
        o->AddComponent<Recorder>("B");
        return o;
    };
    if (GetParam() == WakesBy::SceneBuild) {
        app.world().RegisterScene("S", [&] { build(nullptr); });
        ASSERT_TRUE(app.Boot("S"));
    } else {
        BootEmpty();
        GameObject* parent = GameObject::Create("P");
        parent->SetActive(false);
        // Under an inactive parent nothing wakes while the object is built, so A and B are both
        // waiting when the activation comes.
        build(parent->transform());
        HookLog().clear();
        parent->SetActive(true);
    }
    // C is added last but is awake and enabled before the Awake of A ends. B was added earlier,
    // yet waits until A has also had its OnEnable.
    EXPECT_EQ(HookLog(), (Log{"A.Awake>", "C.Awake", "C.OnEnable", "A.Awake<", "A.OnEnable", "B.Awake", "B.OnEnable"}));
}

INSTANTIATE_TEST_SUITE_P(All, AddInAwakeTest, ::testing::Values(WakesBy::Activation, WakesBy::SceneBuild),
                         ::testing::PrintToStringParamName());
