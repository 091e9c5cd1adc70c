#pragma once
// The engine's state and its frame. One World exists at a time (the game, or
// one test); the platform functions act on the current one.
//
// The whole frame order lives in RunFrame, top to bottom:
//   time, work posted from other threads, backend input (while the app is
//   paused, the frame ends here), input edges, Start
//   of newly enabled components, taps, fixed steps, Update, routines,
//   animation and effects, LateUpdate, UI layout, draw, the destruction
//   queue, then a pending scene load.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/AppLifecycle.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/FrameQueue.h"
#include "engine/core/InputState.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/PointerRouting.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneLoader.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"

class AudioOutput;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Frame thread only (other threads use OffFrameThread). Inline: every
    // routine wait and every Time call asks for it.
    static World& Current() { return current_ ? *current_ : Fallback(); }
    static World* CurrentOrNull() { return current_; }
    // Any thread: true, with the current World's queue in `poster`, when a
    // World exists and this is not its frame thread.
    static bool OffFrameThread(FramePoster& poster);

    // ---- frame ----
    // Loads the first scene at once: builds it, raises the scene-loaded
    // notification, then runs the start-up hooks. Returns false for an unknown name.
    bool Boot(const std::string& firstScene);
    // Like Boot, but first runs `prelude` as part of the scene build (used to
    // bring up the persistent objects of the first scene when a run starts elsewhere).
    bool Boot(const std::string& firstScene, const std::function<void()>& prelude);
    void RunFrame(float deltaTime);

    // Where a backend hooks into the frame.
    enum class Phase {
        Input,  // the backend polls its events and pushes them into input()
        Draw,   // drawing (or counting uploads, headless)
    };
    int AddSystem(Phase phase, std::function<void()> step);
    void RemoveSystem(int token);

    InputState& input() { return input_; }
    // Background, foreground, low memory, the window out of sight: while
    // paused, a frame only reads events.
    AppLifecycle& app() { return app_; }
    // What audio sources play through: the window backend's output, or none.
    void SetAudioOutput(AudioOutput* output) { audioOutput_ = output; }
    AudioOutput* audioOutput() const { return audioOutput_; }
    // The press being routed to UI controls, and the hit test it uses (the
    // UI's own unless a test sets another).
    PointerRouter& pointer() { return pointer_; }
    void SetHitTest(EventSystem::HitTest hitTest);
    const EventSystem::HitTest& hitTest() const { return hitTest_; }
    void SetScreenSize(int width, int height);
    void SetSafeArea(Rect area);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    Rect safeArea() const;

    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    double time() const { return time_; }
    long long frameCount() const { return frameCount_; }
    int targetFrameRate = -1;
    bool quitRequested = false;
    // The process exit code a run ends with (2: the run's own input was wrong).
    int exitCode = 0;

    // ---- scene graph (used by the platform functions) ----
    GameObject* CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
    void OnComponentAdded(Component* component);
    void OnActiveChanged(GameObject* object, bool wasActiveInHierarchy);
    void OnComponentEnabledChanged(Component* component);
    void Destroy(Object* object);
    void MakePersistent(GameObject* object);
    void OnParentChanged(GameObject* object, Transform* oldParent);

    // Runs `build` with awakening held back, then awakens everything it made.
    GameObject* Build(const std::function<GameObject*()>& build);
    bool building() const { return lifecycle_.holding(); }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return persistent_; }
    std::vector<GameObject*> AllRoots() const;

    void RegisterScene(const std::string& name, SceneManager::Builder builder) { scenes_.Register(name, std::move(builder)); }
    bool HasScene(const std::string& name) const { return scenes_.Has(name); }
    std::vector<std::string> SceneNames() const { return scenes_.Names(); }
    std::shared_ptr<AsyncOperation> RequestLoad(const std::string& name, LoadMode mode) {
        return scenes_.Request(name, mode, frameCount_);
    }
    Event<Scene&, LoadMode>& sceneLoaded() { return scenes_.loaded(); }
    void AddStartupHook(std::function<void()> hook) { scenes_.AddStartupHook(std::move(hook)); }

    // ---- routines ----
    RoutineScheduler& routines() { return routines_; }
    RoutineHandle StartRoutine(Component* owner, Routine routine) { return routines_.Start(owner, std::move(routine)); }
    void StopRoutine(const RoutineHandle& handle) { routines_.Stop(handle); }
    void StopAllRoutines(Component* owner) { routines_.StopAll(owner); }
    std::size_t runningRoutineCount() const { return routines_.runningCount(); }

    // ---- work from other threads ----
    // Any thread: runs `task` on the frame thread at the start of the next
    // frame, in posting order. After shutdown it does nothing, says so on
    // stderr and returns false.
    bool Post(std::function<void()> task) { return frameQueue_->Post(std::move(task)); }
    // A handle to the same queue that stays safe after this World is gone.
    FramePoster poster() const { return FramePoster(frameQueue_); }
    bool OnFrameThread() const { return std::this_thread::get_id() == frameThread_; }

    // Every renderer that exists, in creation order (destroyed ones until the purge).
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    void AddRenderer(Renderer* renderer) { renderers_.push_back(renderer); }
    void RemoveRenderer(Renderer* renderer);

    // Components that a per-frame system visits (cameras, canvases,
    // animators, particle systems) are listed as they are made, so the
    // system never searches the scene. Creation order; destroyed ones stay
    // until the purge frees them, so callers check isActiveAndEnabled.
    template <class T>
    static void Enlist(T* component) {
        if (World* w = CurrentOrNull()) w->registry_[std::type_index(typeid(T))].push_back(component);
    }
    template <class T>
    static void Delist(T* component) {
        World* w = CurrentOrNull();
        if (!w) return;
        auto it = w->registry_.find(std::type_index(typeid(T)));
        if (it != w->registry_.end()) std::erase(it->second, static_cast<Component*>(component));
    }
    // A copy, so a visit may make or destroy components of the same kind.
    template <class T>
    std::vector<T*> Enlisted() const {
        std::vector<T*> out;
        auto it = registry_.find(std::type_index(typeid(T)));
        if (it == registry_.end()) return out;
        out.reserve(it->second.size());
        for (Component* c : it->second) out.push_back(static_cast<T*>(c));
        return out;
    }

    // What one run keeps by type (caches, the options it started with); see
    // Application::RunState.
    std::shared_ptr<void>& RunStateSlot(const std::type_info& type) { return runState_[std::type_index(type)]; }

    // Counters for tests and benchmarks.
    std::size_t objectCount() const { return pool_.size(); }

private:
    void LoadNow(const std::string& name, LoadMode mode);
    void RunFixedSteps();
    void RunSystems(Phase phase);
    void FreeTree(GameObject* top, const std::vector<GameObject*>& tree);
    void RemoveRoot(GameObject* object);

    // First, so it goes last: the objects that use a cached asset go before it.
    std::unordered_map<std::type_index, std::shared_ptr<void>> runState_;
    std::vector<std::unique_ptr<GameObject>> pool_;
    std::unique_ptr<Scene> active_;
    Scene persistent_;
    Scene* buildTarget_ = nullptr;

    // In this order: the lifecycle ends routines, the destroy queue runs the
    // lifecycle's last hooks.
    RoutineScheduler routines_;
    Lifecycle lifecycle_{routines_};
    DestroyQueue destroy_{lifecycle_, [this](GameObject* top, const std::vector<GameObject*>& tree) { FreeTree(top, tree); }};
    std::vector<Renderer*> renderers_;
    std::unordered_map<std::type_index, std::vector<Component*>> registry_;

    struct System {
        int token;
        Phase phase;
        std::function<void()> step;
    };
    std::vector<System> systems_;
    int nextSystemToken_ = 1;

    SceneLoader scenes_;

    InputState input_;
    AppLifecycle app_{*this};
    PointerRouter pointer_;
    AudioOutput* audioOutput_ = nullptr;
    EventSystem::HitTest hitTest_;
    int screenWidth_ = 540;
    int screenHeight_ = 960;
    std::optional<Rect> safeArea_;

    float deltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    double fixedAccumulator_ = 0.0;
    bool inFixedStep_ = false;
    double time_ = 0.0;
    long long frameCount_ = 0;

    std::thread::id frameThread_;
    std::shared_ptr<FrameQueue> frameQueue_ = std::make_shared<FrameQueue>();

    World* previous_ = nullptr;
    // Written on the frame thread as Worlds come and go, under a mutex that
    // other threads take to read it.
    static inline World* current_ = nullptr;
    static World& Fallback();
};
