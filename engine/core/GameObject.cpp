/*
 * Builds game objects and answers questions about their place in the hierarchy, while changes that
 * concern the frame, such as creating, activating, adding a component or destroying, are passed to
 * the current World. An object owns its components, and the transform is the first of them.
 * Activity and scene are worked out by walking up the parents instead of being stored in each
 * child.
 */
#include "engine/core/World.h"
#include "platform/log.h"
#include "platform/scene.h"

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : name_(std::move(name)) {
    // The raw pointer and the UI kinds are read before the transform moves into the list, since
    // the unique_ptr is null afterwards.
    transform_ = transform.get();
    transform_->gameObject_ = this;
    transform_->state_ = ComponentState::Inert;
    // Room for the transform and the usual one or two components more.
    components_.reserve(3);
    uiKinds_ = transform->uiKinds();
    components_.push_back(std::move(transform));
}

// The transform was added first and so goes last; other components can still reach it while they
// are being destroyed.
GameObject::~GameObject() {
    // Components go first, newest first, while the object is still whole.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWithTransform(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* GameObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
    return World::Current().CreateObject(std::move(name), std::move(transform), parent);
}

Scene* GameObject::scene() const {
    // Only the root's scene_ is read, so a child belongs to whatever scene its current root is in.
    const GameObject* root = transform_->root()->gameObject();
    return root->scene_;
}

std::string GameObject::Path() const {
    std::string path = name_;
    // Names are put in front while walking up, so a Button under Panel under Menu gives
    // "Menu/Panel/Button".
    for (Transform* p = transform_->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
    return path;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || Doomed()) return;
    // Taken before the flag changes, because the World needs the old state in the hierarchy: under
    // an inactive parent the object was inactive already, whatever its own flag said.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    World::Current().OnActiveChanged(this, was);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner must be set before the World hears of the component, since transform() and name()
    // go through it.
    raw->gameObject_ = this;
    // The object gathers the UI kinds of all its components in one set of bits.
    uiKinds_ = static_cast<std::uint16_t>(uiKinds_ | raw->uiKinds());
    components_.push_back(std::move(component));
    World::Current().OnComponentAdded(raw);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) World::Current().MakePersistent(object);
}

GameObject* Instantiate(const Template& source, Transform* parent) {
    if (!source) {
        Debug::LogError("Instantiate: the template is empty");
        return nullptr;
    }
    return World::Current().Build([&] { return source.builder()(parent); });
}

GameObject* Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!source) {
        Debug::LogError("Instantiate: the template is empty");
        return nullptr;
    }
    return World::Current().Build([&]() -> GameObject* {
        GameObject* root = source.builder()(parent);
        if (root) {
            // The pose is set inside the callback, so it is in place before Build returns. It
            // replaces what the builder chose, and a builder may also return null.
            root->transform()->SetPosition(position);
            root->transform()->SetRotation(rotation);
        }
        return root;
    });
}

void Object::Destroy(Object* object) {
    if (object) World::Current().Destroy(object);
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    // Destroyed roots stay listed until they are freed, so they are filtered out here.
    for (GameObject* go : roots_)
        if (go->IsLive()) out.push_back(go);
    return out;
}

// Counts live roots only: with three roots of which one is destroyed, the result is 2.
int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

std::vector<GameObject*> AllRootObjects() { return World::Current().AllRoots(); }
