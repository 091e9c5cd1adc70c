#pragma once
// The scene graph: scene objects with ordered children and ordered
// components, transforms, activation, templates, deferred destruction with
// weak handles, searches by component type, persistent objects and scenes
// loaded by name.
//
// Lifecycle of a component, in the order the engine calls it:
//   Awake      the first time its object is active in the hierarchy
//   OnEnable   each time it becomes active and enabled
//   Start      once, at the start of the first frame after it became active and enabled
//   FixedUpdate every fixed step (0.02 s; zero or more per frame)
//   Update     every frame
//   LateUpdate every frame, after routines, animation and effects
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  when its object (or the component) is destroyed
// Destroy() takes effect at the end of the frame, but every handle to the
// destroyed object reports "not live" at once and the object gets no further
// steps. Objects built by a scene builder or a template are awakened together
// when the build finishes, so Awake sees every object of the build.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/event.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/time.h"

class GameObject;
class Component;
class Transform;
class Scene;

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of everything that can be destroyed and referred to weakly.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (life_ && life_->alive) life_->alive = false;
    }

    bool IsLive() const { return !life_ || life_->alive; }
    // The token every handle to this object shares. Most objects never get
    // a handle, so it is made the first time one is taken (frame thread).
    const std::shared_ptr<LifeToken>& Life() const {
        if (!life_) life_ = std::make_shared<LifeToken>();
        return life_;
    }

    // Destroys a scene object (with its children and components) or a single
    // component at the end of the frame. Handles report "not live" at once.
    static void Destroy(Object* object);

protected:
    // (The shared dead token is only ever read, so Worlds on several
    // threads may share it.)
    void MarkDead() {
        if (!life_)
            life_ = DeadToken();
        else if (life_->alive)
            life_->alive = false;
    }

private:
    // One token shared by every object that died before any handle to it.
    static const std::shared_ptr<LifeToken>& DeadToken() {
        static const std::shared_ptr<LifeToken> dead = std::make_shared<LifeToken>(LifeToken{false});
        return dead;
    }
    mutable std::shared_ptr<LifeToken> life_;
};

// A weak handle: reports null as soon as its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Explicit, so a raw pointer never turns into a handle unseen (passed or
    // returned where a handle is wanted); the way back is Get() or a cast.
    explicit Ref(T* target) : target_(target), life_(target ? target->Life() : nullptr) {}
    // Assigning to a declared handle says what it makes.
    Ref& operator=(T* target) { return *this = Ref(target); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : target_(other.Get()), life_(other.Get() ? other.Get()->Life() : nullptr) {}

    T* Get() const { return (life_ && life_->alive) ? target_ : nullptr; }
    bool IsLive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsLive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator T*() const { return Get(); }
    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.Get()));
}

// The readable name of a component type, without namespaces ("ChiselTool").
std::string ReadableTypeName(const std::type_info& type);

// Where a component is in its life. Only the engine's lifecycle moves it on.
enum class ComponentState : std::uint8_t {
    Inert,           // an object's transform: part of the object, no hooks
    New,             // added; Awake has not run
    Awake,           // Awake ran; not enabled, not waiting for Start
    StartQueued,     // enabled (OnEnable ran); Start runs at the start of the next frame
    OffBeforeStart,  // disabled again (OnDisable ran) while still waiting for Start
    Running,         // enabled and started: gets its every-frame steps
    Off,             // started, then disabled
    // Destroyed: handles report not live; the hooks still owed run at the purge.
    DoomedNew,      // before it woke: no hook is owed
    DoomedAwake,    // while not enabled: OnDestroy is owed
    DoomedEnabled,  // while enabled: OnDisable, then OnDestroy are owed
    Destroyed,      // its last hooks have run; its memory goes with the purge
};

// Where a scene object is on its way out.
enum class ObjectState : std::uint8_t {
    Live,
    Doomed,    // destroyed; its components' last hooks run at the purge
    Finished,  // those hooks have run; its memory goes with the purge
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;
    template <class T>
    T* GetComponentInParent() const;

    // Enabled components on active objects receive steps. Disabling does not
    // stop routines; deactivating the object does.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component. Fails (logged, empty handle)
    // when the object is not active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // The type name shown in dumps and logs.
    virtual std::string TypeName() const { return ReadableTypeName(typeid(*this)); }

    // Which of the UI's own part types the component is (UIKind bits in
    // platform/ui.h, set by those types' constructors): the UI's every-frame
    // passes find a part by them instead of a dynamic_cast per component.
    std::uint16_t uiKinds() const { return uiKinds_; }

protected:
    void AddUIKind(std::uint16_t kind) { uiKinds_ = static_cast<std::uint16_t>(uiKinds_ | kind); }
    // The object and its components exist, and, in a scene or template build,
    // every other object of that build; none of them has started.
    virtual void Awake() {}
    // The component has just become active and enabled.
    virtual void OnEnable() {}
    // Runs once, at the start of the first frame after the component became
    // active and enabled; every singleton of a freshly loaded scene is bound.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    // The object is being destroyed; handles to it already report not live.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class DestroyQueue;
    friend class RoutineScheduler;
    friend struct ComponentAccess;
    bool Doomed() const { return state_ >= ComponentState::DoomedNew; }
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;  // the component's own switch, whatever its object does
    ComponentState state_ = ComponentState::New;
    // The every-frame hooks its type declares (FrameStep bits); the frame
    // visits a component only in those steps.
    std::uint8_t frameSteps_ = 0;
    std::uint16_t uiKinds_ = 0;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

// The every-frame hooks, as bits of Component::frameSteps_.
namespace FrameStep {
inline constexpr std::uint8_t Fixed = 1;
inline constexpr std::uint8_t Update = 2;
inline constexpr std::uint8_t Late = 4;
}  // namespace FrameStep

// Whether SetParent keeps the world position or the local one.
enum class KeepWorld { Yes, No };

class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, KeepWorld keep = KeepWorld::Yes);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<std::size_t>(index)]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* root() const;
    // Finds a descendant by a slash-separated path of names ("Panel/Button").
    Transform* Find(std::string_view path) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees.x, degrees.y, degrees.z)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;

    Matrix4x4 localToWorldMatrix() const;
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const;

    std::string TypeName() const override { return "Transform"; }

protected:
    // Raised when this transform or an ancestor moves (UI layout uses it).
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    friend class World;
    friend class Lifecycle;
    friend class DestroyQueue;
    void MarkChanged();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

// Which scene objects a search visits.
enum class FindInactive { Exclude, Include };

class GameObject final : public Object {
public:
    // Creates an object under `parent`, or as a root of the scene being built
    // (or else the active scene). TransformType may be a subclass (RectTransform).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    template <class TransformType>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    Transform* transform() const { return transform_; }
    Scene* scene() const;
    // A slash-separated path from the root ("Canvas/Panel/Button").
    std::string Path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_base_of_v<Transform, T>, "an object's transform comes with the object");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        raw->frameSteps_ = FrameStepsOf<T>();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->Doomed())
                if (auto* hit = dynamic_cast<T*>(c.get())) return hit;
        return nullptr;
    }
    // The first component not destroyed with a uiKinds() bit of `kind`, as a
    // T (the type that sets that bit): GetComponent<T> without a dynamic_cast.
    template <class T>
    T* FirstOfUIKind(std::uint16_t kind) const {
        if (!(uiKinds_ & kind)) return nullptr;
        for (const auto& c : components_)
            if (!c->Doomed() && (c->uiKinds_ & kind)) return static_cast<T*>(c.get());
        return nullptr;
    }
    // Calls `f` with each component not destroyed, in order, building no list.
    template <class F>
    void ForEachComponent(F&& f) const {
        for (const auto& c : components_)
            if (!c->Doomed()) f(c.get());
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->Doomed())
                if (auto* hit = dynamic_cast<T*>(c.get())) out.push_back(hit);
        return out;
    }
    // Depth first, this object before its children.
    template <class T>
    T* GetComponentInChildren(FindInactive inactive = FindInactive::Exclude) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(FindInactive inactive = FindInactive::Exclude) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // The uiKinds() bits of every component ever attached (a component
    // destroyed since may leave its bits): none of `kind` here means no
    // component of that kind, without looking at one.
    std::uint16_t uiKinds() const { return uiKinds_; }

private:
    friend class World;
    friend class Lifecycle;
    friend class DestroyQueue;
    friend class Component;
    friend class Transform;
    friend class Object;
    // A hook T plainly inherits from Component unchanged (its address has
    // Component's type) is one the frame can skip. An override, or one out of
    // sight (declared private or protected in T), counts as present.
    template <class T>
    static constexpr std::uint8_t FrameStepsOf() {
        using Hook = void (Component::*)();
        std::uint8_t steps = FrameStep::Fixed | FrameStep::Update | FrameStep::Late;
        if constexpr (requires { &T::FixedUpdate; })
            if (std::is_same_v<decltype(&T::FixedUpdate), Hook>) steps &= ~FrameStep::Fixed;
        if constexpr (requires { &T::Update; })
            if (std::is_same_v<decltype(&T::Update), Hook>) steps &= ~FrameStep::Update;
        if constexpr (requires { &T::LateUpdate; })
            if (std::is_same_v<decltype(&T::LateUpdate), Hook>) steps &= ~FrameStep::Late;
        return steps;
    }
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    static GameObject* CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                           Transform* parent);

    bool Doomed() const { return state_ != ObjectState::Live; }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    ObjectState state_ = ObjectState::Live;
    Scene* scene_ = nullptr;  // for root objects; children ask their root
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t poolIndex_ = 0;
    std::uint16_t uiKinds_ = 0;
};

// Marks a root object (and so its hierarchy) to survive scene loads.
void DontDestroyOnLoad(GameObject* object);

// A template: builds a fresh, independent copy of a hierarchy each time it is
// instantiated. References inside the copy point into the copy because the
// builder creates them there.
class Template {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    Template() = default;
    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
    explicit operator bool() const { return static_cast<bool>(builder_); }
    const std::string& name() const { return name_; }
    const Builder& builder() const { return builder_; }

private:
    std::string name_;
    Builder builder_;
};

// Builds a copy of the template under `parent` (or as a root of the active
// scene); its Awake and OnEnable steps run before this returns.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
GameObject* Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

class Scene {
public:
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    // Root objects in scene order, skipping destroyed ones.
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const;

private:
    friend class World;
    std::string name_;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

// When a requested load takes effect.
enum class LoadMode {
    AtOnce,      // at the end of this frame
    Background,  // finished on a later frame; the old scene keeps running meanwhile
};

// Progress of a scene load.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
};

namespace SceneManager {
using Builder = std::function<void()>;
// Registers a scene by name. The builder creates the scene's objects.
void RegisterScene(const std::string& name, Builder builder);
bool HasScene(const std::string& name);
std::vector<std::string> SceneNames();
// Requests a load. Unknown names are logged as errors and ignored.
std::shared_ptr<AsyncOperation> LoadScene(const std::string& name, LoadMode mode = LoadMode::AtOnce);
Scene& GetActiveScene();
// The persistent objects, kept across loads.
Scene& GetPersistentScene();
// Raised after a scene's objects are built and awakened, before their Start.
Event<Scene&, LoadMode>& SceneLoaded();
}  // namespace SceneManager

namespace Application {
void SetTargetFrameRate(int fps);
int TargetFrameRate();
// Hooks run once at application start, after the first scene has loaded
// (after its scene-loaded notification), before any Start.
void AddStartupHook(std::function<void()> hook);
void Quit();
bool IsQuitting();

// State that belongs to one run of the game (a cache, the options the run
// was started with) is kept by the running World: made on first use, gone
// with the World, so two Worlds in one process never share it.
std::shared_ptr<void>& RunStateSlot(const std::type_info& type);
template <class T>
T& RunState() {
    std::shared_ptr<void>& slot = RunStateSlot(typeid(T));
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
}
}  // namespace Application

// Searches over all loaded objects (the active scene, then persistent objects).
std::vector<GameObject*> AllRootObjects();

template <class T>
std::vector<T*> FindObjectsOfType(FindInactive inactive = FindInactive::Exclude) {
    std::vector<T*> out;
    for (GameObject* root : AllRootObjects())
        for (T* hit : root->GetComponentsInChildren<T>(inactive)) out.push_back(hit);
    return out;
}
template <class T>
T* FindObjectOfType(FindInactive inactive = FindInactive::Exclude) {
    for (GameObject* root : AllRootObjects())
        if (T* hit = root->GetComponentInChildren<T>(inactive)) return hit;
    return nullptr;
}

// ---- template definitions ----

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren() const {
    return gameObject_->GetComponentInChildren<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

template <class TransformType>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    return CreateWithTransform(std::move(name), std::make_unique<TransformType>(), parent);
}

template <class T>
T* GameObject::GetComponentInChildren(FindInactive inactive) const {
    if (Doomed()) return nullptr;
    if (inactive == FindInactive::Exclude && !activeInHierarchy()) return nullptr;
    if (T* hit = GetComponent<T>()) return hit;
    for (Transform* child : transform_->children())
        if (T* hit = child->gameObject()->GetComponentInChildren<T>(inactive)) return hit;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(FindInactive inactive) const {
    std::vector<T*> out;
    auto walk = [&](auto& self, const GameObject* go) -> void {
        if (go->Doomed()) return;
        if (inactive == FindInactive::Exclude && !go->activeInHierarchy()) return;
        for (T* hit : go->GetComponents<T>()) out.push_back(hit);
        for (Transform* child : go->transform_->children()) self(self, child->gameObject());
    };
    walk(walk, this);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->transform_->parent() ? go->transform_->parent()->gameObject() : nullptr)
        if (T* hit = go->GetComponent<T>()) return hit;
    return nullptr;
}
