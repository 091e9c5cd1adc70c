#pragma once
// Deferred destruction. Destroy marks an object (with its hierarchy) or a
// single component destroyed at once: every handle reports not live, its
// routines end and the frame gives it no further steps. The purge at the end
// of the frame runs the hooks each destroyed component is still owed (through
// the lifecycle), parents before children while the whole tree is still in
// memory, and only then frees it. Hooks that destroy more are purged in the
// same call; loops never free what they walk.

#include <functional>
#include <unordered_set>
#include <vector>

#include "platform/scene.h"

class Lifecycle;

class DestroyQueue {
public:
    // Detaches a destroyed tree's top from its parent or scene and frees
    // every object of the tree (the scene graph's own memory).
    using Release = std::function<void(GameObject* top, const std::vector<GameObject*>& tree)>;
    DestroyQueue(Lifecycle& lifecycle, Release release) : lifecycle_(lifecycle), release_(std::move(release)) {}
    DestroyQueue(const DestroyQueue&) = delete;
    DestroyQueue& operator=(const DestroyQueue&) = delete;

    void Destroy(Object* object);
    // Marks an object, its components and its descendants destroyed, without
    // queueing it on its own (it goes with the destroyed tree it joined).
    void Doom(GameObject* object);
    // After a reparent: an object moved under a destroyed one goes with it;
    // a destroyed one moved out of its destroyed tree goes on its own.
    void ParentChanged(GameObject* object);
    bool empty() const { return objects_.empty() && components_.empty(); }
    // Runs the owed hooks and frees everything queued, until nothing is left.
    void Purge();

private:
    void PurgeTree(GameObject* top, std::unordered_set<GameObject*>& freed);

    Lifecycle& lifecycle_;
    Release release_;
    std::vector<GameObject*> objects_;
    std::vector<Component*> components_;
};
