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

// Runs one lifecycle step; an exception is logged with the component's type
// and never crosses the frame loop.
template <class Fn>
void Safely(Component* c, const char* step, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(std::string(step) + " of " + c->TypeName() + " on " + c->gameObject()->name() + ": " +
                            e.what());
    } catch (...) {
        Debug::LogException(std::string(step) + " of " + c->TypeName() + " threw");
    }
}

// An object's transform is its first component and the only Transform it has.
bool IsTransform(const Component* c) { return c->gameObject()->transform() == c; }

}  // namespace

// Grants the world access to the protected lifecycle hooks.
struct ComponentAccess {
    static void Awake(Component* c) { c->Awake(); }
    static void OnEnable(Component* c) { c->OnEnable(); }
    static void Start(Component* c) { c->Start(); }
    static void FixedUpdate(Component* c) { c->FixedUpdate(); }
    static void Update(Component* c) { c->Update(); }
    static void LateUpdate(Component* c) { c->LateUpdate(); }
    static void OnDisable(Component* c) { c->OnDisable(); }
    static void OnDestroy(Component* c) { c->OnDestroy(); }
};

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
    Purge();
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
    deltaTime_ = deltaTime;
    time_ += deltaTime;
    frameQueue_->RunPending();

    RunSystems(Phase::Input);
    input_.BeginFrame();
    RunStarts();
    pointer_.Process(*this);
    RunFixedSteps();
    RunStep<ComponentAccess::Update>(updateList_, "Update");
    routines_.Step(frameCount_, time_);
    Animator::StepAll(deltaTime_);
    ParticleSystem::StepAll(deltaTime_);
    RunStep<ComponentAccess::LateUpdate>(lateList_, "LateUpdate");
    UILayout::RunAll();
    RunSystems(Phase::Draw);

    Purge();
    if (auto load = scenes_.TakeDue(frameCount_)) {
        LoadNow(load->name, load->mode);
        load->Complete();
    }
}

void World::RunStarts() {
    std::vector<Component*> pending;
    pending.swap(pendingStart_);
    for (Component* c : pending) {
        c->startQueued_ = false;
        if (c->destroyQueued_ || c->started_ || !c->enabledState_) continue;
        c->started_ = true;
        Safely(c, "Start", [c] { ComponentAccess::Start(c); });
        if (!c->destroyQueued_ && !c->inUpdateList_) {
            c->inUpdateList_ = true;
            if (c->frameSteps_ & FrameStep::Fixed) fixedList_.push_back(c);
            if (c->frameSteps_ & FrameStep::Update) updateList_.push_back(c);
            if (c->frameSteps_ & FrameStep::Late) lateList_.push_back(c);
        }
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
        RunStep<ComponentAccess::FixedUpdate>(fixedList_, "FixedUpdate");
        inFixedStep_ = false;
    }
    if (budget < 0) fixedAccumulator_ = 0.0;
}

// One every-frame hook on each listed component that is enabled and not
// destroyed. The list only grows at Start, never during the walk. One try
// around the whole walk keeps the loop free of per-call wrappers; a hook that
// throws is logged and the walk goes on with the next component.
template <void (*Hook)(Component*)>
void World::RunStep(const std::vector<Component*>& list, const char* step) {
    std::size_t i = 0;
    while (i < list.size()) {
        try {
            for (; i < list.size(); ++i) {
                Component* c = list[i];
                if (c->enabledState_ && !c->destroyQueued_) Hook(c);
            }
        } catch (...) {
            Component* c = list[i++];
            Safely(c, step, [] { throw; });
        }
    }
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
        if (parent->gameObject()->destroyQueued_) MarkDestroyed(go);
    } else {
        Scene* scene = buildTarget_ ? buildTarget_ : active_.get();
        go->scene_ = scene;
        scene->roots_.push_back(go);
    }
    return go;
}

void World::OnComponentAdded(Component* c) {
    if (c->gameObject()->destroyQueued_) {
        // Added to a destroyed object: never woken, freed with the object.
        c->destroyQueued_ = true;
        c->MarkDead();
        return;
    }
    if (building()) {
        buildAwaken_.push_back(c);
        return;
    }
    // Only the added component wakes here: the object's other components
    // that have not woken yet wake in their own order, after the running hook.
    if (c->gameObject()->activeInHierarchy()) WakeComponent(c);
}

// Awakens (and enables) the components of one object that have not woken yet.
void World::Awaken(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        WakeComponent(go->components_[i].get());
        if (go->destroyQueued_) return;
    }
}

void World::WakeComponent(Component* c) {
    if (c->awoken_ || c->destroyQueued_) return;
    c->awoken_ = true;
    if (IsTransform(c)) return;
    GameObject* go = c->gameObject();
    Safely(c, "Awake", [c] { ComponentAccess::Awake(c); });
    if (!go->destroyQueued_ && !c->destroyQueued_ && c->enabled_ && go->activeInHierarchy()) EnableComponent(c);
}

void World::EnableComponent(Component* c) {
    if (c->enabledState_ || IsTransform(c)) return;
    c->enabledState_ = true;
    Safely(c, "OnEnable", [c] { ComponentAccess::OnEnable(c); });
    if (!c->started_) QueueStart(c);
}

void World::DisableComponent(Component* c) {
    if (!c->enabledState_) return;
    c->enabledState_ = false;
    Safely(c, "OnDisable", [c] { ComponentAccess::OnDisable(c); });
}

// The one way a component leaves: OnDisable if it is enabled, then OnDestroy
// if it ever woke.
void World::RunDestroyHooks(Component* c) {
    DisableComponent(c);
    if (c->awoken_ && !IsTransform(c)) Safely(c, "OnDestroy", [c] { ComponentAccess::OnDestroy(c); });
}

void World::QueueStart(Component* c) {
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    pendingStart_.push_back(c);
}

void World::ActivateTree(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        // A hook (here, or in a sibling's tree) may have destroyed the object
        // or switched it or a parent off again: then nothing more is enabled.
        if (go->destroyQueued_ || !go->activeInHierarchy()) return;
        Component* c = go->components_[i].get();
        if (c->destroyQueued_) continue;
        if (!c->awoken_) {
            if (building()) {
                buildAwaken_.push_back(c);
                continue;
            }
            Awaken(go);
            continue;
        }
        if (c->enabled_) EnableComponent(c);
    }
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* child : children)
        if (child->gameObject()->activeSelf_) ActivateTree(child->gameObject());
}

void World::DeactivateTree(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        StopAllRoutines(c);
        DisableComponent(c);
    }
    // Every child, not only the active ones: a hook above may have just
    // switched a child off, and its components still need their OnDisable.
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* child : children) DeactivateTree(child->gameObject());
}

void World::OnActiveChanged(GameObject* go, bool was) {
    bool now = go->activeInHierarchy();
    if (was == now) return;
    if (now)
        ActivateTree(go);
    else
        DeactivateTree(go);
}

void World::OnComponentEnabledChanged(Component* c) {
    if (!c->awoken_ || c->destroyQueued_ || !c->gameObject()->activeInHierarchy()) return;
    if (c->enabled_)
        EnableComponent(c);
    else
        DisableComponent(c);
}

void World::OnParentChanged(GameObject* go, Transform* oldParent) {
    // A detached child stays in the scene of the hierarchy it leaves (the
    // persistent objects, for a child of a persistent object).
    Scene* leftScene = oldParent ? oldParent->gameObject()->scene() : nullptr;
    if (!oldParent) RemoveRoot(go);
    Transform* parent = go->transform_->parent_;
    if (parent && parent->gameObject()->destroyQueued_ && !go->destroyQueued_) {
        // Moved under a destroyed object: it goes with it.
        MarkDestroyed(go);
    } else if (go->destroyQueued_ && !(parent && parent->gameObject()->destroyQueued_) &&
               std::find(destroyQueue_.begin(), destroyQueue_.end(), go) == destroyQueue_.end()) {
        // Moved out of a destroyed hierarchy: it is still destroyed, on its own.
        destroyQueue_.push_back(go);
    }
    if (!parent) {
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
    if (go->destroyQueued_) return;
    if (go->transform_->parent_) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; " + go->name() + " is not one");
        return;
    }
    if (go->scene_ == &persistent_) return;
    RemoveRoot(go);
    go->scene_ = &persistent_;
    persistent_.roots_.push_back(go);
}

// Marks an object, its components and its descendants destroyed: handles
// die and routines stop at once; memory goes at the end of the frame.
void World::MarkDestroyed(GameObject* go) {
    go->destroyQueued_ = true;
    go->MarkDead();
    for (auto& c : go->components_) {
        c->destroyQueued_ = true;
        c->MarkDead();
        StopAllRoutines(c.get());
    }
    for (Transform* child : go->transform_->children_) MarkDestroyed(child->gameObject());
}

void World::Destroy(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyQueued_) return;
        MarkDestroyed(go);
        destroyQueue_.push_back(go);
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (!c || c->destroyQueued_) return;
    if (IsTransform(c)) {
        Debug::LogError("A Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    c->destroyQueued_ = true;
    c->MarkDead();
    StopAllRoutines(c);
    componentDestroyQueue_.push_back(c);
}

void World::EraseDestroyedFromLists() {
    // Lists hold raw pointers: drop what is about to be freed first.
    auto dead = [](Component* c) { return c->destroyQueued_; };
    std::erase_if(fixedList_, dead);
    std::erase_if(updateList_, dead);
    std::erase_if(lateList_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(buildAwaken_, dead);
}

void World::DestroyObjectNow(GameObject* go, std::unordered_set<GameObject*>& freed) {
    auto collect = [](GameObject* root) {
        std::vector<GameObject*> tree;
        auto walk = [&](auto& self, GameObject* g) -> void {
            tree.push_back(g);
            for (Transform* child : g->transform_->children_) self(self, child->gameObject());
        };
        walk(walk, root);
        return tree;
    };
    // Hooks first, parents before children, while the whole tree is still in
    // memory. A hook may put objects under the tree (they go with it, so they
    // get their hooks in another pass) or move some out (they were queued on
    // their own and keep the hooks they already had).
    std::vector<GameObject*> tree;
    int passes = 0;
    for (bool ran = true; ran && passes < 16; ++passes) {
        ran = false;
        tree = collect(go);
        for (GameObject* g : tree) {
            if (g->destroyHooksRun_) continue;
            g->destroyHooksRun_ = true;
            ran = true;
            for (std::size_t i = 0; i < g->components_.size(); ++i) {
                RunDestroyHooks(g->components_[i].get());
            }
        }
    }
    if (passes > 1) {
        tree = collect(go);
        EraseDestroyedFromLists();
    }
    // Detach the tree, then free it.
    if (Transform* parent = go->transform_->parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform_), siblings.end());
        go->transform_->parent_ = nullptr;
    } else {
        RemoveRoot(go);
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
        freed.insert(g);
        pool_.pop_back();
    }
    if (!destroyQueue_.empty()) std::erase_if(destroyQueue_, [&](GameObject* q) { return freed.count(q) > 0; });
}

void World::Purge() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    // OnDestroy hooks may destroy more; keep going until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        EraseDestroyedFromLists();
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            if (c->gameObject()->destroyQueued_) continue;  // goes with its object below
            RunDestroyHooks(c);
            auto& list = c->gameObject()->components_;
            for (auto* frameList : {&fixedList_, &updateList_, &lateList_}) std::erase(*frameList, c);
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        EraseDestroyedFromLists();
        // A queued object inside another queued one is freed with it; decide
        // before anything is freed, and skip what a hook moved into a tree
        // that has gone meanwhile.
        std::vector<GameObject*> tops;
        for (GameObject* go : objects) {
            bool insideOther = false;
            for (Transform* p = go->transform_->parent_; p; p = p->parent_)
                if (std::find(objects.begin(), objects.end(), p->gameObject()) != objects.end()) insideOther = true;
            if (!insideOther && std::find(tops.begin(), tops.end(), go) == tops.end()) tops.push_back(go);
        }
        std::unordered_set<GameObject*> freed;
        for (GameObject* go : tops)
            if (!freed.count(go)) DestroyObjectNow(go, freed);
    }
}

GameObject* World::Build(const std::function<GameObject*()>& build) {
    ++buildDepth_;
    GameObject* root = nullptr;
    try {
        root = build();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("building objects threw: ") + e.what());
    }
    --buildDepth_;
    if (buildDepth_ > 0) return root;
    // Awaken in build order; hooks may build more, which is awakened in its own
    // pass. The list's storage is kept for the next build.
    std::vector<Component*> list;
    list.swap(buildAwakenSpare_);
    list.swap(buildAwaken_);
    for (Component* c : list) {
        GameObject* go = c->gameObject();
        if (c->awoken_ || c->destroyQueued_ || !go->activeInHierarchy()) continue;
        Awaken(go);
    }
    list.clear();
    if (list.capacity() > buildAwakenSpare_.capacity()) list.swap(buildAwakenSpare_);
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
        Purge();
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
