// Scene loading: when a load takes effect, what survives it, and the order of
// creation steps, the scene-loaded notification and the Start steps.

#include <gtest/gtest.h>

#include "engine/headless/HeadlessApp.h"
#include "tests/engine_core/Recorder.h"

using Log = std::vector<std::string>;

namespace {

// Gives each test a fresh app with two registered scenes. The Recorder hooks and the notification
// subscriber write to the same HookLog(), so one comparison of that list fixes their relative
// order.
class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is not a member of the fixture, so entries of an earlier test in the same
        // process could still be in it.
        HookLog().clear();
        World& w = app.world();
        w.RegisterScene("First", [] { GameObject::Create("F")->AddComponent<Recorder>(); });
        w.RegisterScene("Second", [] { GameObject::Create("S")->AddComponent<Recorder>(); });
        // Subscribed before any Boot, so the notification for the boot scene is recorded as well.
        w.sceneLoaded().Subscribe([](Scene& s, LoadMode) { HookLog().push_back("loaded:" + s.name()); });
    }
    HeadlessApp app;
};

// The log is compared after one frame, which fixes the order of the five entries but not which of
// them Boot produced by itself.
TEST_F(SceneLoadTest, BootBuildsThenNotifiesThenRunsStartupHooksThenStarts) {
    app.world().AddStartupHook([] { HookLog().push_back("startup"); });
    ASSERT_TRUE(app.Boot("First"));
    app.StepFrames(1);
    EXPECT_EQ(HookLog(), (Log{"F.Awake", "F.OnEnable", "loaded:First", "startup", "F.Start"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
}

TEST_F(SceneLoadTest, BootRejectsUnknownScene) { EXPECT_FALSE(app.Boot("Nowhere")); }

TEST_F(SceneLoadTest, LoadAtOnceTakesEffectAtTheEndOfTheFrame) {
    // Requests the load from inside an Update, on frame 2 only, so that frame 1 can pass as an
    // ordinary frame first.
    struct Loader : Component {
        void Update() override {
            if (Time::FrameCount() == 2) SceneManager::LoadScene("Second");
        }
    };
    app.world().RegisterScene("Looping", [] {
        GameObject::Create("L")->AddComponent<Loader>();
        GameObject::Create("F")->AddComponent<Recorder>();
    });
    ASSERT_TRUE(app.Boot("Looping"));
    app.StepFrames(1);
    // Drops what boot and frame 1 logged, so the next comparison holds only what frame 2 adds.
    HookLog().clear();
    app.StepFrames(1);  // frame 2 requests the load, which happens after this frame's steps
    // The old scene is taken down completely before the new one wakes. S.Start is missing because
    // the load comes after this frame's steps; it follows in frame 3, checked below.
    EXPECT_EQ(HookLog(), (Log{"F.OnDisable", "F.OnDestroy", "S.Awake", "S.OnEnable", "loaded:Second"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    HookLog().clear();
    app.StepFrames(1);
    EXPECT_EQ(HookLog(), (Log{"S.Start"}));
}

TEST_F(SceneLoadTest, BackgroundLoadKeepsTheOldSceneRunningForAFrame) {
    // The null check makes the request happen once: from the second Update on, op is set and the
    // pending load is not replaced by a new one.
    struct Loader : Component {
        std::shared_ptr<AsyncOperation> op;
        void Update() override {
            if (!op) op = SceneManager::LoadScene("Second", LoadMode::Background);
        }
    };
    // Filled by the scene builder during Boot, so it may be used only after Boot and only until
    // Looping is unloaded.
    Loader* loader = nullptr;
    app.world().RegisterScene("Looping", [&] {
        loader = GameObject::Create("L")->AddComponent<Loader>();
        GameObject::Create("F")->AddComponent<Recorder>();
    });
    ASSERT_TRUE(app.Boot("Looping"));
    app.StepFrames(1);  // requests the load
    // Takes a share of the operation while the Loader still exists. The next frame unloads Looping
    // and the Loader with it, so loader must not be read after that.
    auto op = loader->op;
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Looping");
    app.StepFrames(1);  // the old scene runs this frame too, then the load finishes
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(HookLog().back(), "loaded:Second");
}

TEST_F(SceneLoadTest, UnknownSceneIsLoggedAndIgnored) {
    ASSERT_TRUE(app.Boot("First"));
    int errors = 0;
    int token = Debug::LogMessageReceived().Subscribe([&](const std::string&, const std::string&, LogType t) {
        if (t == LogType::Error) ++errors;
    });
    SceneManager::LoadScene("Nowhere");
    // Two frames give a wrongly kept request time to act, and show that the error is logged once
    // rather than in each frame.
    app.StepFrames(2);
    Debug::LogMessageReceived().Unsubscribe(token);  // the log outlives this test's locals
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
}

TEST_F(SceneLoadTest, PersistentObjectsSurviveLoadsAndAreStillFound) {
    ASSERT_TRUE(app.Boot("First"));
    GameObject* keeper = GameObject::Create("Keeper");
    // The Recorder sits on the child and not on the keeper, so its survival shows that
    // DontDestroyOnLoad covers the whole hierarchy below the object.
    GameObject::Create("Child", keeper->transform())->AddComponent<Recorder>("Kept");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef(keeper);
    // Alternating the scenes also covers the return to one that was loaded before. Ending on
    // Second is why the search below finds S first.
    for (const char* next : {"Second", "First", "Second"}) {
        SceneManager::LoadScene(next);
        app.StepFrames(1);
        EXPECT_TRUE(keeperRef.IsLive()) << next;
        EXPECT_EQ(SceneManager::GetActiveScene().name(), next);
    }
    // The persistent object is found by type searches, after the scene's own.
    std::vector<Recorder*> all = FindObjectsOfType<Recorder>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->label(), "S");
    EXPECT_EQ(all[1]->label(), "Kept");
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "Kept.OnDestroy"), 0);
}

// A child detached from a persistent object stays with the persistent
// objects it came from; one detached from a scene object stays in that scene.
TEST_F(SceneLoadTest, ADetachedChildStaysInTheSceneOfItsFormerParent) {
    ASSERT_TRUE(app.Boot("First"));
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* kept = GameObject::Create("Detached", keeper->transform());
    DontDestroyOnLoad(keeper);
    GameObject* local = GameObject::Create("Local", GameObject::Create("Holder")->transform());
    // kept came under the persistent scene through its parent. Becoming a root must not move it to
    // the active scene, or the load below would destroy it.
    kept->transform()->SetParent(nullptr);
    local->transform()->SetParent(nullptr);
    EXPECT_EQ(kept->scene(), &SceneManager::GetPersistentScene());
    EXPECT_EQ(local->scene(), &SceneManager::GetActiveScene());
    Ref<GameObject> keptRef(kept), localRef(local);
    SceneManager::LoadScene("Second");
    app.StepFrames(1);
    EXPECT_TRUE(keptRef.IsLive());
    EXPECT_FALSE(localRef.IsLive());
}

TEST_F(SceneLoadTest, ObjectsCreatedInAnAwakeDuringLoadBelongToTheNewScene) {
    struct Maker : Component {
        void Awake() override { GameObject::Create("Made")->AddComponent<Recorder>(); }
    };
    app.world().RegisterScene("Maker", [] { GameObject::Create("M")->AddComponent<Maker>(); });
    // Booting another scene first gives Made a wrong place to land: the scene that is active when
    // the load is requested.
    ASSERT_TRUE(app.Boot("First"));
    SceneManager::LoadScene("Maker");
    app.StepFrames(1);
    std::vector<std::string> roots;
    for (GameObject* r : SceneManager::GetActiveScene().GetRootGameObjects()) roots.push_back(r->name());
    EXPECT_EQ(roots, (std::vector<std::string>{"M", "Made"}));
}

TEST_F(SceneLoadTest, SecondLoadRequestInAFrameReplacesTheFirst) {
    app.world().RegisterScene("Third", [] { GameObject::Create("T")->AddComponent<Recorder>(); });
    ASSERT_TRUE(app.Boot("First"));
    SceneManager::LoadScene("Second");
    SceneManager::LoadScene("Third");
    app.StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Third");
}

// A double tap on a level button: the second background load replaces the
// first, and both operations report done when the scene has loaded.
TEST_F(SceneLoadTest, AReplacedLoadReportsDoneWithTheLoadThatReplacedIt) {
    ASSERT_TRUE(app.Boot("First"));
    for (LoadMode second : {LoadMode::Background, LoadMode::AtOnce}) {
        // Picks the scene that is not active: the first pass goes from First to Second, the second
        // pass back to First. Loading the active scene again would make the name check below prove
        // nothing.
        std::string target = SceneManager::GetActiveScene().name() == "First" ? "Second" : "First";
        auto first = SceneManager::LoadScene(target, LoadMode::Background);
        auto replacing = SceneManager::LoadScene(target, second);
        // The number of frames is left open, because it may differ between the two modes; the
        // bound of three keeps a load that never finishes from hanging the test.
        for (int i = 0; i < 3 && !first->isDone; ++i) app.StepFrames(1);
        EXPECT_TRUE(first->isDone);
        EXPECT_EQ(first->progress, 1.0f);
        EXPECT_TRUE(replacing->isDone);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), target);
    }
}

// A hook of the leaving scene that makes objects (an effect spawned in
// OnDisable or OnDestroy) must not leave them behind in a scene that is gone.
enum class UnloadHook { OnDisable, OnDestroy };
// googletest finds this overload by argument type, and PrintToStringParamName builds the test name
// suffix from it. The names must stay in the order of the enumerators, which index the array.
void PrintTo(UnloadHook value, std::ostream* os) {
    static const char* const names[] = {"OnDisable", "OnDestroy"};
    *os << names[static_cast<int>(value)];
}

class UnloadHookTest : public SceneLoadTest, public ::testing::WithParamInterface<UnloadHook> {};

TEST_P(UnloadHookTest, ObjectsMadeWhileTheSceneUnloadsGoWithIt) {
    // Overrides both hooks but spawns in the chosen one only, so each run makes exactly one Late
    // object.
    struct Spawner : Component {
        UnloadHook hook = UnloadHook::OnDisable;
        void OnDisable() override {
            if (hook == UnloadHook::OnDisable) Spawn();
        }
        void OnDestroy() override {
            if (hook == UnloadHook::OnDestroy) Spawn();
        }
        void Spawn() { GameObject::Create("Late")->AddComponent<Recorder>(); }
    };
    UnloadHook hook = GetParam();
    // The field is set after AddComponent returns, which is early enough because only the unload
    // hooks read it.
    app.world().RegisterScene("Spawning", [hook] { GameObject::Create("Sp")->AddComponent<Spawner>()->hook = hook; });
    ASSERT_TRUE(app.Boot("Spawning"));
    app.StepFrames(1);
    HookLog().clear();
    SceneManager::LoadScene("Second");
    app.StepFrames(2);
    // Late goes through its own disable and destroy before S wakes, and it never gets a Start.
    EXPECT_EQ(HookLog(), (Log{"Late.Awake", "Late.OnEnable", "Late.OnDisable", "Late.OnDestroy", "S.Awake",
                              "S.OnEnable", "loaded:Second", "S.Start"}));
    // Inactive objects are included so that a leftover that was merely disabled is found too.
    std::vector<Recorder*> all = FindObjectsOfType<Recorder>(FindInactive::Include);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->label(), "S");
    // The count also covers objects without a Recorder, such as Sp, which the type search cannot
    // see.
    EXPECT_EQ(app.world().objectCount(), 1u) << "only the new scene's object is left";
}

INSTANTIATE_TEST_SUITE_P(All, UnloadHookTest, ::testing::Values(UnloadHook::OnDisable, UnloadHook::OnDestroy),
                         ::testing::PrintToStringParamName());

}  // namespace
