#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/core/PointerRouting.h"
#include "engine/core/UILayout.h"
#include "platform/animation.h"
#include "platform/assert.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace {

// Guards World::current_ for the threads that are not the frame thread.
std::mutex g_currentMutex;

}  // namespace

World::World() : active_(std::make_unique<Scene>()), hitTest_(UI::HitTest) {
    persistent_.name_ = "DontDestroyOnLoad";
    persistent_.loaded_ = true;
    frameThread_ = std::this_thread::get_id();
    std::lock_guard lock(g_currentMutex);
    previous_ = current_;
    current_ = this;
}

World::~World() {
    // From here on, work posted by other threads is dropped (and said so).
    frameQueue_->Close();
    // Tear down like an unload of everything: hooks run, then memory goes.
    for (GameObject* root : active_->roots_) Destroy(root);
    for (GameObject* root : persistent_.roots_) Destroy(root);
    destroy_.Purge();
    routines_.Clear();
    pool_.clear();
    std::lock_guard lock(g_currentMutex);
    current_ = previous_;
}

World& World::Fallback() {
    // Game code may run before any backend (static tables, tools); give it a world.
    static World fallback;
    return fallback;
}

namespace FrameThread {
FramePoster Poster() { return World::Current().poster(); }
}  // namespace FrameThread

bool World::OffFrameThread(FramePoster& poster) {
    std::lock_guard lock(g_currentMutex);
    if (!current_ || current_->OnFrameThread()) return false;
    poster = current_->poster();
    return true;
}

// ---------------------------------------------------------------- frame

void World::RunFrame(float deltaTime) {
    SPINDLE_ASSERT(OnFrameThread(), "a frame runs on another thread than the one that made the World");
    ++frameCount_;
    if (app_.paused()) {
        // Paused: events are read (one may bring the app back for the next
        // frame), nothing else runs or is drawn, and game time stands still.
        deltaTime_ = 0.0f;
        RunSystems(Phase::Input);
        return;
    }
    const double timeBefore = time_;
    deltaTime_ = deltaTime;
    time_ += deltaTime;
    frameQueue_->RunPending();

    RunSystems(Phase::Input);
    if (app_.paused()) {
        // This frame's events sent the app away: it neither steps nor draws.
        time_ = timeBefore;
        deltaTime_ = 0.0f;
        return;
    }
    input_.BeginFrame();
    lifecycle_.RunStarts();
    pointer_.Process(*this);
    RunFixedSteps();
    lifecycle_.RunUpdate();
    routines_.Step(frameCount_, time_);
    Animator::StepAll(deltaTime_);
    ParticleSystem::StepAll(deltaTime_);
    lifecycle_.RunLateUpdate();
    UILayout::RunAll();
    RunSystems(Phase::Draw);

    destroy_.Purge();
    if (auto load = scenes_.TakeDue(frameCount_)) {
        LoadNow(load->name, load->mode);
        load->Complete();
    }
}

void World::RunFixedSteps() {
    fixedAccumulator_ += deltaTime_;
    // Never more than a third of a second of fixed steps in one frame, so a
    // long stall does not snowball.
    int budget = static_cast<int>(0.34 / fixedDeltaTime_) + 1;
    while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime_ && budget-- > 0) {
        fixedAccumulator_ -= fixedDeltaTime_;
        inFixedStep_ = true;
        lifecycle_.RunFixedUpdate();
        inFixedStep_ = false;
    }
    if (budget < 0) fixedAccumulator_ = 0.0;
}

void World::RunSystems(Phase phase) {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase != phase) continue;
        auto step = systems_[i].step;  // a system may remove itself
        try {
            step();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("engine system threw: ") + e.what());
        }
    }
}

int World::AddSystem(Phase phase, std::function<void()> step) {
    systems_.push_back({nextSystemToken_, phase, std::move(step)});
    return nextSystemToken_++;
}

void World::RemoveSystem(int token) {
    std::erase_if(systems_, [token](const System& s) { return s.token == token; });
}

void World::SetHitTest(EventSystem::HitTest hitTest) {
    hitTest_ = hitTest ? std::move(hitTest) : EventSystem::HitTest(UI::HitTest);
}

void World::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void World::SetSafeArea(Rect area) { safeArea_ = area; }

Rect World::safeArea() const {
    if (safeArea_) return *safeArea_;
    return {0.0f, 0.0f, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), std::move(transform)));
    GameObject* go = owned.get();
    go->poolIndex_ = pool_.size();
    pool_.push_back(std::move(owned));
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        // Made under a destroyed object: it goes with it.
        if (parent->gameObject()->Doomed()) destroy_.Doom(go);
    } else {
        Scene* scene = buildTarget_ ? buildTarget_ : active_.get();
        go->scene_ = scene;
        scene->roots_.push_back(go);
    }
    return go;
}

void World::OnComponentAdded(Component* c) { lifecycle_.Added(c); }

void World::OnActiveChanged(GameObject* go, bool was) { lifecycle_.ActiveChanged(go, was); }

void World::OnComponentEnabledChanged(Component* c) { lifecycle_.EnabledChanged(c); }

void World::Destroy(Object* object) { destroy_.Destroy(object); }

void World::OnParentChanged(GameObject* go, Transform* oldParent) {
    // A detached child stays in the scene of the hierarchy it leaves (the
    // persistent objects, for a child of a persistent object).
    Scene* leftScene = oldParent ? oldParent->gameObject()->scene() : nullptr;
    if (!oldParent) RemoveRoot(go);
    destroy_.ParentChanged(go);
    if (!go->transform_->parent_) {
        Scene* scene = leftScene ? leftScene : buildTarget_ ? buildTarget_ : active_.get();
        go->scene_ = scene;
        scene->roots_.push_back(go);
    } else {
        go->scene_ = nullptr;
    }
}

void World::RemoveRoot(GameObject* go) {
    if (!go->scene_) return;
    auto& roots = go->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    go->scene_ = nullptr;
}

void World::MakePersistent(GameObject* go) {
    if (go->Doomed()) return;
    if (go->transform_->parent_) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; " + go->name() + " is not one");
        return;
    }
    if (go->scene_ == &persistent_) return;
    RemoveRoot(go);
    go->scene_ = &persistent_;
    persistent_.roots_.push_back(go);
}

// The destroy queue's last step for a purged tree: off its parent or scene,
// out of the pool, and so out of memory.
void World::FreeTree(GameObject* top, const std::vector<GameObject*>& tree) {
    if (Transform* parent = top->transform_->parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), top->transform_), siblings.end());
        top->transform_->parent_ = nullptr;
    } else {
        RemoveRoot(top);
    }
    for (GameObject* g : tree) {
        std::size_t index = g->poolIndex_;
        SPINDLE_ASSERT(index < pool_.size() && pool_[index].get() == g, "an object's pool index is stale");
        std::size_t last = pool_.size() - 1;
        if (index != last) {
            std::swap(pool_[index], pool_[last]);
            pool_[index]->poolIndex_ = index;
        }
        g->transform_->children_.clear();
        pool_.pop_back();
    }
}

GameObject* World::Build(const std::function<GameObject*()>& build) {
    lifecycle_.HoldWaking();
    GameObject* root = nullptr;
    try {
        root = build();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("building objects threw: ") + e.what());
    }
    lifecycle_.ReleaseWaking();
    if (lifecycle_.holding()) return root;  // an outer build goes on
    return root && root->IsLive() ? root : nullptr;
}

std::vector<GameObject*> World::AllRoots() const {
    std::vector<GameObject*> out = active_->GetRootGameObjects();
    for (GameObject* go : persistent_.GetRootGameObjects()) out.push_back(go);
    return out;
}

// ---------------------------------------------------------------- scenes

bool World::Boot(const std::string& firstScene) { return Boot(firstScene, {}); }

bool World::Boot(const std::string& firstScene, const std::function<void()>& prelude) {
    if (!HasScene(firstScene)) return false;
    Scene* target = active_.get();
    target->name_ = firstScene;
    buildTarget_ = target;
    Build([&]() -> GameObject* {
        if (prelude) prelude();
        scenes_.Build(firstScene);
        return nullptr;
    });
    buildTarget_ = nullptr;
    target->loaded_ = true;
    scenes_.NotifyLoaded(*target, LoadMode::AtOnce);
    scenes_.RunStartupHooks();
    return true;
}

void World::LoadNow(const std::string& name, LoadMode mode) {
    // Unload: everything of the active scene goes; persistent objects stay.
    // An OnDisable or OnDestroy hook may make objects in the leaving scene;
    // they go too, so nothing outlives the scene it points to.
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<GameObject*> roots = active_->GetRootGameObjects();
        if (roots.empty()) break;
        for (GameObject* root : roots) Destroy(root);
        destroy_.Purge();
    }
    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    // Whatever is still left (hooks that keep making objects) joins the new scene.
    for (GameObject* root : active_->roots_) {
        if (!root->IsLive()) continue;
        Debug::LogWarning(root->name() + " was made while its scene unloaded; it is kept in the next scene");
        root->scene_ = scene.get();
        scene->roots_.push_back(root);
    }
    active_ = std::move(scene);
    buildTarget_ = active_.get();
    Build([&]() -> GameObject* {
        scenes_.Build(name);
        return nullptr;
    });
    buildTarget_ = nullptr;
    active_->loaded_ = true;
    scenes_.NotifyLoaded(*active_, mode);
}

void World::RemoveRenderer(Renderer* renderer) {
    std::erase(renderers_, renderer);
}
