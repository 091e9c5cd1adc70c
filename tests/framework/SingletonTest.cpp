// Binding of single-instance components after each scene load.

#include <gtest/gtest.h>

#include "engine/headless/HeadlessApp.h"
#include "framework/PersistentSingleton.h"
#include "framework/SceneSingleton.h"
#include "framework/SingletonExecutionManager.h"

namespace {

// Builds small scenes from lambdas, lets the start-up hook bind their singletons, then checks what
// Instance() returns and which objects remain. In each load Awake comes first, then the binding
// pass walks the scene depth first, keeps the first copy of a type and destroys the objects of
// later ones, and Start follows. A scene singleton goes with its scene, while a persistent one
// moves to the persistent scene a frame after binding. The bound instance is shared per singleton
// type, so the order of creation, stepping and loading decides each result.
struct Manager : SceneSingleton<Manager> {
    int starts = 0;
    bool boundAtStart = false;
    void Start() override {
        ++starts;
        boundAtStart = Instance() != nullptr;
    }
};
// Needs no members: the base is instantiated per type, so Popup and Manager have separate
// instances.
struct Popup : SceneSingleton<Popup> {};
struct Keeper : PersistentSingleton<Keeper> {
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// Family: the instance is reached through the root class.
struct Network : SceneSingleton<Network> {};
// Derives from SceneSingleton<Network> through Network, so it binds as the Network instance and
// Instance() returns a Network*. Reaching the concrete type takes a cast.
struct GoogleNetwork : Network {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be added before Boot(), or the first scene would be built without a binding pass.
        app.world().AddStartupHook(SingletonExecutionManager::OnRuntimeInitialization);
        app.world().RegisterScene("Empty", [] {});
    }
    // Returns without stepping a frame: binding is done, but duplicates may still be waiting for
    // destruction, so tests step where that matters. A failed ASSERT here leaves this helper only,
    // not the calling test.
    void Boot(SceneManager::Builder builder) {
        app.world().RegisterScene("Test", std::move(builder));
        ASSERT_TRUE(app.Boot("Test"));
    }
    // Unlike Boot(), steps one frame after the switch, so on return the new scene is bound and its
    // duplicates are gone.
    void Load(const std::string& name, SceneManager::Builder builder) {
        app.world().RegisterScene(name, std::move(builder));
        SceneManager::LoadScene(name);
        app.StepFrames(1);
    }
    HeadlessApp app;
};

TEST_F(SingletonTest, BoundBeforeStartButNotDuringAwake) {
    struct Early : Component {
        // Starts as true so that the expected false can only come from Awake having run and found
        // nothing bound.
        bool sawInstance = true;
        void Awake() override { sawInstance = Manager::Instance() != nullptr; }
    };
    Early* early = nullptr;
    Boot([&] {
        GameObject::Create("M")->AddComponent<Manager>();
        early = GameObject::Create("E")->AddComponent<Early>();
    });
    EXPECT_FALSE(early->sawInstance);
    app.StepFrames(1);
    ASSERT_NE(Manager::Instance(), nullptr);
    // The flag starts as false, so true shows both that Start ran and that the instance was set by
    // then.
    EXPECT_TRUE(Manager::Instance()->boundAtStart);
}

TEST_F(SingletonTest, SecondCopyInSearchOrderDestroysItsWholeObject) {
    Boot([] {
        GameObject::Create("First")->AddComponent<Manager>();
        GameObject* second = GameObject::Create("Second");
        second->AddComponent<Manager>();
        // Gives the duplicate a subtree. If just the component or the parent were removed,
        // "Second" or its child would show up among the roots listed below.
        GameObject::Create("ChildOfSecond", second->transform());
    });
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->name(), "First");
    app.StepFrames(1);
    std::vector<std::string> roots;
    for (GameObject* r : SceneManager::GetActiveScene().GetRootGameObjects()) roots.push_back(r->name());
    EXPECT_EQ(roots, std::vector<std::string>{"First"});
    EXPECT_EQ(Manager::Instance()->name(), "First");
}

TEST_F(SingletonTest, ChildBeforeLaterRootInSearchOrder) {
    // The search is depth first: a child of the first root comes before the second root.
    Boot([] {
        GameObject* a = GameObject::Create("A");
        // A breadth-first walk would reach B, a root, before AChild and bind that copy instead.
        GameObject::Create("AChild", a->transform())->AddComponent<Manager>();
        GameObject::Create("B")->AddComponent<Manager>();
    });
    EXPECT_EQ(Manager::Instance()->name(), "AChild");
}

TEST_F(SingletonTest, ObjectWithTwoSingletonsOnlyBindsTheFirst) {
    Boot([] {
        GameObject* both = GameObject::Create("Both");
        both->AddComponent<Manager>();
        // The pass takes one singleton per object, in the order the components were added. Popup
        // stays unbound although no other Popup exists, so two singletons need two objects.
        both->AddComponent<Popup>();
    });
    EXPECT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Popup::Instance(), nullptr);
}

// The pass meets a singleton that is not the first of its type in search
// order when the first sits behind another singleton on one object (the pass
// only sees that object's first singleton): the instance is still the first
// in search order, not the copy the pass happened to call.
TEST_F(SingletonTest, ThePassBindsTheFirstInSearchOrderNotTheCopyItCalls) {
    Boot([] {
        GameObject* both = GameObject::Create("Both");
        both->AddComponent<Popup>();
        both->AddComponent<Manager>();
        GameObject* keepers = GameObject::Create("Keepers");
        keepers->AddComponent<Network>();  // a popup here would be a duplicate and take the object with it
        keepers->AddComponent<Keeper>();
        GameObject::Create("LaterManager")->AddComponent<Manager>();
        GameObject::Create("LaterKeeper")->AddComponent<Keeper>();
    });
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->name(), "Both");
    ASSERT_NE(Keeper::Instance(), nullptr);
    EXPECT_EQ(Keeper::Instance()->name(), "Keepers");
}

TEST_F(SingletonTest, InactiveSingletonIsStillBound) {
    Boot([] {
        GameObject* hidden = GameObject::Create("Hidden");
        hidden->AddComponent<Popup>();
        // Deactivated while the scene is being built, before the pass runs. Binding it anyway is
        // what lets a caller show a hidden popup through Instance().
        hidden->SetActive(false);
    });
    ASSERT_NE(Popup::Instance(), nullptr);
    Popup::Instance()->gameObject()->SetActive(true);
    EXPECT_TRUE(Popup::Instance()->gameObject()->activeInHierarchy());
}

TEST_F(SingletonTest, DestroyingADuplicateKeepsTheInstanceDestroyingTheBoundOneClearsIt) {
    Boot([] {
        GameObject::Create("First")->AddComponent<Manager>();
        GameObject::Create("Second")->AddComponent<Manager>();
    });
    app.StepFrames(1);  // the duplicate's destruction completes
    Manager* bound = Manager::Instance();
    ASSERT_NE(bound, nullptr);
    // A late duplicate made outside the pass, then destroyed, leaves the instance alone.
    GameObject* late = GameObject::Create("Late");
    // No scene load follows, so no pass looks at this copy. Its destruction must clear the
    // instance only if it is the bound one, which it is not.
    late->AddComponent<Manager>();
    Object::Destroy(late);
    app.StepFrames(1);
    EXPECT_EQ(Manager::Instance(), bound);
    Object::Destroy(bound->gameObject());
    EXPECT_EQ(Manager::Instance(), nullptr) << "a destroyed instance reports null at once";
    app.StepFrames(1);
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SingletonTest, SceneSingletonIsReboundToTheNewCopyOnReload) {
    auto build = [] { GameObject::Create("M")->AddComponent<Manager>(); };
    Boot(build);
    // A Ref can be asked whether its object still lives after the reload destroyed it, which a
    // plain pointer cannot.
    Ref<Manager> old(Manager::Instance());
    Load("Again", build);
    EXPECT_FALSE(old.IsLive());
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_NE(Manager::Instance(), old.Get());
}

TEST_F(SingletonTest, FamilyInstanceIsReachedThroughTheRootClass) {
    Boot([] { GameObject::Create("Ads")->AddComponent<GoogleNetwork>(); });
    ASSERT_NE(Network::Instance(), nullptr);
    EXPECT_NE(dynamic_cast<GoogleNetwork*>(Network::Instance()), nullptr);
}

TEST_F(SingletonTest, PersistentSingletonLeavesTheSceneAFrameLaterAndACopyIsRemoved) {
    auto build = [] {
        GameObject::Create("Keeper")->AddComponent<Keeper>();
        GameObject::Create("Other");
    };
    Boot(build);
    Keeper* kept = Keeper::Instance();
    ASSERT_NE(kept, nullptr);
    // Binding and moving are separate steps: the count is 0 right after boot, 1 a frame later, and
    // still 1 after another frame, so the move happens once.
    EXPECT_EQ(SceneManager::GetPersistentScene().rootCount(), 0);
    app.StepFrames(1);
    EXPECT_EQ(SceneManager::GetPersistentScene().rootCount(), 1) << "persistent one frame after binding";
    app.StepFrames(1);
    EXPECT_EQ(SceneManager::GetPersistentScene().rootCount(), 1);

    // Returning to a scene holding a copy keeps the persistent one; the copy
    // ran its Awake, then removed its own object.
    Load("Return", build);
    EXPECT_EQ(Keeper::Instance(), kept);
    std::vector<std::string> roots;
    for (GameObject* r : SceneManager::GetActiveScene().GetRootGameObjects()) roots.push_back(r->name());
    // The kept Keeper is in the persistent scene, so it is not listed here, and removing the copy
    // leaves its neighbour "Other" untouched.
    EXPECT_EQ(roots, std::vector<std::string>{"Other"});
    app.StepFrames(2);
    EXPECT_EQ(Keeper::Instance(), kept);
    EXPECT_EQ(SceneManager::GetPersistentScene().rootCount(), 1);
}

// Overrides that do more set-up after the base step, only for a kept copy.
struct Counted : PersistentSingleton<Counted> {
    // Static, so it counts over all copies and scene loads. It also outlives a test's app, which
    // is why the test sets it to zero first.
    static inline int setUps = 0;
    bool Initialize() override {
        if (!PersistentSingleton<Counted>::Initialize()) return false;
        ++setUps;
        return true;
    }
};
struct Local : SceneSingleton<Local> {
    static inline int setUps = 0;
    bool Initialize() override {
        // The base step must run first: it decides whether this copy stays, and its false has to
        // be passed on before anything is set up.
        if (!SceneSingleton<Local>::Initialize()) return false;
        ++setUps;
        return true;
    }
};

// A removed duplicate must start nothing: the base step says it was not kept.
TEST_F(SingletonTest, TheBaseStepReportsWhetherTheCopyWasKept) {
    Counted::setUps = Local::setUps = 0;
    auto build = [] {
        GameObject::Create("Counted")->AddComponent<Counted>();
        GameObject::Create("Local")->AddComponent<Local>();
        GameObject::Create("LocalCopy")->AddComponent<Local>();
    };
    Boot(build);
    EXPECT_EQ(Counted::setUps, 1);
    EXPECT_EQ(Local::setUps, 1) << "the second copy in the same scene was set up too";
    // Lets Counted move to the persistent scene. Without this frame it would still belong to the
    // scene that the next load replaces.
    app.StepFrames(1);
    Load("Later", build);
    EXPECT_EQ(Counted::setUps, 1) << "the copy in a later scene was removed yet set up again";
    // Two Local copies in the first scene add 1, since one is kept. That one goes with its scene,
    // so the first copy in "Later" is kept too and makes 2.
    EXPECT_EQ(Local::setUps, 2);
}

// The passes find singletons on inactive objects, so one of those becomes
// persistent one frame after binding like an active one, without an error.
TEST_F(SingletonTest, PersistentSingletonOnAnInactiveObjectBecomesPersistentToo) {
    int errors = 0;
    // The handler refers to the local counter, so the token is kept to unsubscribe it once the
    // load is over.
    int token = Debug::LogMessageReceived().Subscribe([&](const std::string&, const std::string&, LogType t) {
        if (t == LogType::Error) ++errors;
    });
    Boot([] {
        GameObject* hidden = GameObject::Create("HiddenKeeper");
        hidden->AddComponent<Keeper>();
        hidden->SetActive(false);
    });
    Ref<Keeper> kept(Keeper::Instance());
    ASSERT_TRUE(kept);
    app.StepFrames(1);
    EXPECT_EQ(kept->gameObject()->scene(), &SceneManager::GetPersistentScene()) << "persistent one frame after binding";
    // An empty scene has no Keeper to bind, so an instance found afterwards can only be the one
    // that survived the load.
    Load("Next", [] {});
    Debug::LogMessageReceived().Unsubscribe(token);
    EXPECT_TRUE(kept.IsLive());
    EXPECT_EQ(Keeper::Instance(), kept.Get());
    EXPECT_EQ(errors, 0);
}

TEST_F(SingletonTest, FailingInitializeEndsThePassThere) {
    struct Broken : SceneSingleton<Broken> {
        // Thrown from inside the pass. Broken is created first and so comes first in the search,
        // which leaves Manager behind it unreached.
        bool Initialize() override { throw std::runtime_error("bad singleton"); }
    };
    app.world().RegisterScene("Bad", [] {
        GameObject::Create("Broken")->AddComponent<Broken>();
        GameObject::Create("M")->AddComponent<Manager>();
    });
    // The error is expected, so its echo is turned off for the boot alone and later errors still
    // show.
    Debug::SetEchoToStderr(false);
    app.Boot("Bad");
    Debug::SetEchoToStderr(true);
    EXPECT_EQ(Manager::Instance(), nullptr) << "entries after the failing one stay unbound";
    app.StepFrames(1);  // and the game goes on
    // ... until the next pass, which a failure in the very first one must not prevent.
    Load("Next", [] { GameObject::Create("M")->AddComponent<Manager>(); });
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->name(), "M");
}

}  // namespace
