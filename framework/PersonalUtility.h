#pragma once
// Scene and hierarchy searches, delayed calls and the pointer-over-UI test.
// The searches visit inactive objects too and skip destroyed ones; each
// object contributes at most its first component of type T.

#include <vector>

#include "framework/MonoSingleton.h"
#include "platform/event.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace PersonalUtility {

// True when otherValue - offsetMin <= value <= otherValue + offsetMax.
inline bool InRange(float value, float otherValue, float offsetMin, float offsetMax) {
    return otherValue - offsetMin <= value && value <= otherValue + offsetMax;
}

// Runs `action` after `time` seconds of game time, never inside this call.
// The routine belongs to `behaviour`: it is dropped when that goes away.
RoutineHandle Delay(Callback action, float time, Component* behaviour);
// Runs `action` after `numberOfFrames` frames; at once, inside this call, for 0 or less.
RoutineHandle DelayByFrames(Callback action, int numberOfFrames, Component* behaviour);

// Top-down, depth first, a parent before its children.
template <class T>
T* FindComponentInHierarchyTopDown(Transform* obj) {
    if (!obj || !obj->gameObject()->IsLive()) return nullptr;
    if (T* hit = obj->gameObject()->GetComponent<T>()) return hit;
    for (Transform* child : obj->children())
        if (T* hit = FindComponentInHierarchyTopDown<T>(child)) return hit;
    return nullptr;
}

template <class T>
void AppendComponentsInHierarchyTopDown(Transform* obj, std::vector<T*>& out) {
    if (!obj || !obj->gameObject()->IsLive()) return;
    if (T* hit = obj->gameObject()->GetComponent<T>()) out.push_back(hit);
    for (Transform* child : obj->children()) AppendComponentsInHierarchyTopDown<T>(child, out);
}

template <class T>
std::vector<T*> FindComponentsInHierarchyTopDown(Transform* obj) {
    std::vector<T*> out;
    AppendComponentsInHierarchyTopDown<T>(obj, out);
    return out;
}

// Looks at obj and up to overflowBreak - 1 of its ancestors: 0 finds nothing,
// 1 looks at obj only.
template <class T>
T* FindComponentInHierarchyBottomUp(Transform* obj, int overflowBreak) {
    while (obj) {
        T* hit = obj->gameObject()->IsLive() ? obj->gameObject()->GetComponent<T>() : nullptr;
        if (--overflowBreak < 0) return nullptr;
        if (hit) return hit;
        obj = obj->parent();
    }
    return nullptr;
}

template <class T>
T* FindComponentInScene() {
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
        if (T* hit = FindComponentInHierarchyTopDown<T>(root->transform())) return hit;
    return nullptr;
}

template <class T>
std::vector<T*> FindComponentsInScene() {
    std::vector<T*> out;
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
        AppendComponentsInHierarchyTopDown<T>(root->transform(), out);
    return out;
}

// For every singleton on an active object (any loaded scene or persistent),
// the top-down list of its own object's hierarchy; duplicates are kept.
template <class T>
std::vector<T*> FindComponentsInPersistent() {
    std::vector<T*> out;
    for (MonoSingleton* singleton : FindObjectsOfType<MonoSingleton>(FindInactive::Exclude))
        AppendComponentsInHierarchyTopDown<T>(singleton->transform(), out);
    return out;
}

// Whether the pointer's current position is over at least one UI element.
bool IsPointerOverUIObject();

}  // namespace PersonalUtility
