#include "engine/core/DestroyQueue.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Lifecycle.h"
#include "platform/log.h"

namespace {

bool IsTransform(const Component* c) { return c->gameObject()->transform() == c; }

// The object and everything below it, parents before children.
std::vector<GameObject*> Tree(GameObject* root) {
    std::vector<GameObject*> tree;
    auto walk = [&](auto& self, GameObject* g) -> void {
        tree.push_back(g);
        for (Transform* child : g->transform()->children()) self(self, child->gameObject());
    };
    walk(walk, root);
    return tree;
}

}  // namespace

void DestroyQueue::Destroy(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->Doomed()) return;
        Doom(go);
        objects_.push_back(go);
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (!c || c->Doomed()) return;
    if (IsTransform(c)) {
        Debug::LogError("A Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    lifecycle_.Doom(c);
    components_.push_back(c);
}

void DestroyQueue::Doom(GameObject* go) {
    go->state_ = ObjectState::Doomed;
    go->MarkDead();
    for (auto& c : go->components_) lifecycle_.Doom(c.get());
    for (Transform* child : go->transform_->children_) Doom(child->gameObject());
}

void DestroyQueue::ParentChanged(GameObject* go) {
    Transform* parent = go->transform_->parent_;
    bool parentDoomed = parent && parent->gameObject()->Doomed();
    if (parentDoomed && !go->Doomed()) {
        // Moved under a destroyed object: it goes with it.
        Doom(go);
    } else if (go->Doomed() && !parentDoomed && std::find(objects_.begin(), objects_.end(), go) == objects_.end()) {
        // Moved out of a destroyed hierarchy: it is still destroyed, on its own.
        objects_.push_back(go);
    }
}

void DestroyQueue::Purge() {
    // OnDestroy hooks may destroy more; keep going until the queues are empty.
    while (!empty()) {
        lifecycle_.ForgetDoomed();
        std::vector<Component*> components;
        components.swap(components_);
        for (Component* c : components) {
            GameObject* go = c->gameObject();
            if (go->Doomed()) continue;  // goes with its object below
            lifecycle_.Finish(c);
            auto& list = go->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<GameObject*> objects;
        objects.swap(objects_);
        lifecycle_.ForgetDoomed();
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
            if (!freed.count(go)) PurgeTree(go, freed);
    }
}

void DestroyQueue::PurgeTree(GameObject* top, std::unordered_set<GameObject*>& freed) {
    // Hooks first, parents before children, while the whole tree is still in
    // memory. A hook may put objects under the tree (they go with it, so they
    // get their hooks in another pass) or move some out (they were queued on
    // their own and keep the hooks they already had).
    std::vector<GameObject*> tree;
    int passes = 0;
    for (bool ran = true; ran && passes < 16; ++passes) {
        ran = false;
        tree = Tree(top);
        for (GameObject* g : tree) {
            if (g->state_ == ObjectState::Finished) continue;
            g->state_ = ObjectState::Finished;
            ran = true;
            for (std::size_t i = 0; i < g->components_.size(); ++i) lifecycle_.Finish(g->components_[i].get());
        }
    }
    if (passes > 1) {
        tree = Tree(top);
        lifecycle_.ForgetDoomed();
    }
    release_(top, tree);
    freed.insert(tree.begin(), tree.end());
    if (!objects_.empty()) std::erase_if(objects_, [&](GameObject* q) { return freed.count(q) > 0; });
}
