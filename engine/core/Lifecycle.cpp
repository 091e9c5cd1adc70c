#include "engine/core/Lifecycle.h"

#include <exception>
#include <string>

#include "engine/core/RoutineScheduler.h"
#include "platform/log.h"

using State = ComponentState;

// Grants the lifecycle access to the protected hooks.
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

namespace {

void LogHookException(Component* c, const char* step) {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogException(std::string(step) + " of " + c->TypeName() + " on " + c->gameObject()->name() + ": " +
                            e.what());
    } catch (...) {
        Debug::LogException(std::string(step) + " of " + c->TypeName() + " threw");
    }
}

// Runs one hook; an exception is logged and never crosses the frame loop.
void Call(void (*hook)(Component*), Component* c, const char* step) {
    try {
        hook(c);
    } catch (...) {
        LogHookException(c, step);
    }
}

}  // namespace

// ---------------------------------------------------------------- making objects

void Lifecycle::Added(Component* c) {
    GameObject* go = c->gameObject();
    if (go->Doomed()) {
        // Added to a destroyed object: never woken, freed with the object.
        Doom(c);
        return;
    }
    if (holding()) {
        held_.push_back(c);
        return;
    }
    // Only the added component wakes here: the object's other components
    // that have not woken yet wake in their own order, after the running hook.
    if (go->activeInHierarchy()) Wake(c);
}

void Lifecycle::ReleaseWaking() {
    if (--holdDepth_ > 0) return;
    // Wake in build order; hooks may build more, which wakes in its own pass.
    // The list's storage is kept for the next build.
    std::vector<Component*> list;
    list.swap(heldSpare_);
    list.swap(held_);
    for (Component* c : list) {
        GameObject* go = c->gameObject();
        if (c->state_ != State::New || !go->activeInHierarchy()) continue;
        WakeObject(go);
    }
    list.clear();
    if (list.capacity() > heldSpare_.capacity()) list.swap(heldSpare_);
}

// Wakes (and enables) the components of one object that have not woken yet.
void Lifecycle::WakeObject(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Wake(go->components_[i].get());
        if (go->Doomed()) return;
    }
}

void Lifecycle::Wake(Component* c) {
    if (c->state_ != State::New) return;
    c->state_ = State::Awake;
    GameObject* go = c->gameObject();
    Call(ComponentAccess::Awake, c, "Awake");
    if (!go->Doomed() && c->enabled_ && go->activeInHierarchy()) Enable(c);
}

// ---------------------------------------------------------------- activation

void Lifecycle::Enable(Component* c) {
    bool queue = false;
    switch (c->state_) {
        case State::Awake: queue = true; [[fallthrough]];
        case State::OffBeforeStart: c->state_ = State::StartQueued; break;
        case State::Off: c->state_ = State::Running; break;
        default: return;
    }
    Call(ComponentAccess::OnEnable, c, "OnEnable");
    if (queue) startQueue_.push_back(c);
}

void Lifecycle::Disable(Component* c) {
    switch (c->state_) {
        case State::StartQueued: c->state_ = State::OffBeforeStart; break;
        case State::Running: c->state_ = State::Off; break;
        case State::DoomedEnabled: c->state_ = State::DoomedAwake; break;
        default: return;
    }
    Call(ComponentAccess::OnDisable, c, "OnDisable");
}

void Lifecycle::ActiveChanged(GameObject* go, bool was) {
    bool now = go->activeInHierarchy();
    if (was == now) return;
    if (now)
        ActivateTree(go);
    else
        DeactivateTree(go);
}

void Lifecycle::EnabledChanged(Component* c) {
    if (c->state_ == State::New || c->Doomed() || !c->gameObject()->activeInHierarchy()) return;
    if (c->enabled_)
        Enable(c);
    else
        Disable(c);
}

void Lifecycle::ActivateTree(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        // A hook (here, or in a sibling's tree) may have destroyed the object
        // or switched it or a parent off again: then nothing more is enabled.
        if (go->Doomed() || !go->activeInHierarchy()) return;
        Component* c = go->components_[i].get();
        if (c->Doomed()) continue;
        if (c->state_ == State::New) {
            if (holding())
                held_.push_back(c);
            else
                WakeObject(go);
            continue;
        }
        if (c->enabled_) Enable(c);
    }
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* child : children)
        if (child->gameObject()->activeSelf_) ActivateTree(child->gameObject());
}

void Lifecycle::DeactivateTree(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        routines_.StopAll(c);
        Disable(c);
    }
    // Every child, not only the active ones: a hook above may have just
    // switched a child off, and its components still need their OnDisable.
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* child : children) DeactivateTree(child->gameObject());
}

// ---------------------------------------------------------------- destruction

void Lifecycle::Doom(Component* c) {
    switch (c->state_) {
        case State::Inert:
        case State::New: c->state_ = State::DoomedNew; break;
        case State::Awake:
        case State::OffBeforeStart:
        case State::Off: c->state_ = State::DoomedAwake; break;
        case State::StartQueued:
        case State::Running: c->state_ = State::DoomedEnabled; break;
        default: return;
    }
    c->MarkDead();
    routines_.StopAll(c);
}

void Lifecycle::Finish(Component* c) {
    Disable(c);
    if (c->state_ == State::DoomedAwake) {
        c->state_ = State::Destroyed;
        Call(ComponentAccess::OnDestroy, c, "OnDestroy");
    } else if (c->state_ == State::DoomedNew) {
        c->state_ = State::Destroyed;
    }
}

void Lifecycle::ForgetDoomed() {
    auto doomed = [](const Component* c) { return c->Doomed(); };
    for (auto* list : {&startQueue_, &fixed_, &update_, &late_, &held_}) std::erase_if(*list, doomed);
}

// ---------------------------------------------------------------- the frame

void Lifecycle::RunStarts() {
    std::vector<Component*> pending;
    pending.swap(startQueue_);
    for (Component* c : pending) {
        if (c->state_ == State::OffBeforeStart) {
            c->state_ = State::Awake;  // leaves the queue; its next OnEnable queues it again
            continue;
        }
        if (c->state_ != State::StartQueued) continue;
        c->state_ = State::Running;
        Call(ComponentAccess::Start, c, "Start");
        // Started, even if Start switched it off: it joins the frame's lists once.
        if (c->state_ != State::Running && c->state_ != State::Off) continue;
        if (c->frameSteps_ & FrameStep::Fixed) fixed_.push_back(c);
        if (c->frameSteps_ & FrameStep::Update) update_.push_back(c);
        if (c->frameSteps_ & FrameStep::Late) late_.push_back(c);
    }
}

// One every-frame hook on each listed component that is active and enabled.
// The lists only grow at Start, never during a walk. One try around the whole
// walk keeps the loop free of per-call wrappers; a hook that throws is logged
// and the walk goes on with the next component.
template <void (*Hook)(Component*)>
void Lifecycle::RunStep(const std::vector<Component*>& list, const char* step) {
    std::size_t i = 0;
    while (i < list.size()) {
        try {
            for (; i < list.size(); ++i) {
                Component* c = list[i];
                if (c->state_ == State::Running) Hook(c);
            }
        } catch (...) {
            LogHookException(list[i++], step);
        }
    }
}

void Lifecycle::RunFixedUpdate() { RunStep<ComponentAccess::FixedUpdate>(fixed_, "FixedUpdate"); }
void Lifecycle::RunUpdate() { RunStep<ComponentAccess::Update>(update_, "Update"); }
void Lifecycle::RunLateUpdate() { RunStep<ComponentAccess::LateUpdate>(late_, "LateUpdate"); }
