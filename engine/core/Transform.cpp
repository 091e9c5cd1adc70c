/*
 * Holds the object hierarchy and converts between local and world space. Only local position,
 * rotation and scale are stored here; world values are worked out on each request by recursing
 * through the parents, so a deep chain costs more. Setters write the local value and then notify
 * the whole subtree, whose world values depend on it. Reparenting and reordering edit the parent's
 * child list directly, and reparenting also reports to the World.
 */
#include <algorithm>

#include "engine/core/World.h"
#include "platform/log.h"
#include "platform/scene.h"

// Depth first, a parent before its children, so the cost of any setter grows with the subtree
// below it.
void Transform::MarkChanged() {
    OnTransformChanged();
    for (Transform* child : children_) child->MarkChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkChanged();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// World rotation is parent * local, so the parent's inverse goes on the left.
void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

// Multiplies scales per axis and ignores rotation, so skew from a rotated child under an unevenly
// scaled parent does not show.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 local = parent_ ? parent_->InverseTransformPoint(world) : world;
    // Undoes the transform in reverse order: translation, rotation, then scale. Unrotated at x = 1
    // with scale 2, a point at 5 gives (5 - 1) / 2 = 2. An axis scaled to zero gives 0 instead of
    // dividing by zero.
    Vector3 p = localRotation_.Inverse() * (local - localPosition_);
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        Scene* scene = gameObject()->scene();
        // 0 also stands for an object without a scene or missing from its roots, so it does not
        // prove first place.
        if (!scene) return 0;
        auto roots = scene->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the index counts the remaining siblings: moving A to 1 in [A,
    // B, C] gives [B, A, C]. SetAsLastSibling relies on this clamp with its huge index.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    parent_->MarkChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Walks slash-separated names one level at a time. An empty path returns this transform. The first
// live match at each level is final: if the rest of the path fails below it, a later sibling of
// the same name is not tried.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : node->children_)
            if (child->gameObject()->IsLive() && child->gameObject()->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

void Transform::SetParent(Transform* parent, KeepWorld keep) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so parenting to oneself is refused too. A cycle would make
    // every upward walk endless.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) {
            Debug::LogError("SetParent: " + gameObject()->name() + " cannot become a child of its own descendant");
            return;
        }
    // The world pose and active state must be read before relinking, since they depend on the old
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Transform* old = parent_;
    bool wasActive = gameObject()->activeInHierarchy();
    if (old) {
        auto& siblings = old->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    World::Current().OnParentChanged(gameObject(), old);
    if (keep == KeepWorld::Yes) {
        // With KeepWorld::Yes, local values are solved against the new parent: world scale 6 under
        // a parent scale of 2 becomes 3. Otherwise the local values stay and the object may jump.
        localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent ? parent->rotation().Inverse() * worldRot : worldRot;
        Vector3 ps = parent ? parent->lossyScale() : Vector3{1, 1, 1};
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    MarkChanged();
    // Comes last, with the earlier state passed along, because the new parent can change whether
    // the object is active in the hierarchy.
    World::Current().OnActiveChanged(gameObject(), wasActive);
}
