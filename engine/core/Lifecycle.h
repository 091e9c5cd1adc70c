#pragma once
// The lifecycle of components: the only caller of their hooks and the only
// code that moves a component from one ComponentState to the next.
//
// The order rules it keeps:
// - A component wakes (Awake, then OnEnable if it is enabled) the first time
//   its object is active in the hierarchy. In a scene or template build every
//   component of the build waits, and they wake in build order when the
//   outermost build ends.
// - A component added inside a hook wakes before AddComponent returns; the
//   object's other components that have not woken yet wake in their own order
//   after the running hook, never inside it.
// - OnEnable and OnDisable pair up: each activation, each deactivation.
//   Deactivating an object ends the routines of its components.
// - Start runs once, at the start of the first frame after the component
//   became active and enabled; from that frame on it gets its every-frame
//   steps (only those its type declares) while it is active and enabled.
// - A destroyed component gets no further steps; at the purge it gets
//   OnDisable if it is enabled, then OnDestroy if it ever woke.
// - An exception in a hook is logged with the component's type and never
//   crosses the frame loop.

#include <vector>

#include "platform/scene.h"

class RoutineScheduler;

class Lifecycle {
public:
    explicit Lifecycle(RoutineScheduler& routines) : routines_(routines) {}
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // ---- making objects ----
    // While held (a scene or template build), added components wait; the
    // outermost release wakes them in build order.
    void HoldWaking() { ++holdDepth_; }
    void ReleaseWaking();
    bool holding() const { return holdDepth_ > 0; }
    // A component has just been added to its object.
    void Added(Component* c);

    // ---- activation ----
    void ActiveChanged(GameObject* object, bool wasActiveInHierarchy);
    void EnabledChanged(Component* c);

    // ---- destruction ----
    // Marks the component destroyed: handles report not live and its
    // routines end at once; the hooks it is owed wait for Finish.
    void Doom(Component* c);
    // The one way a destroyed component leaves: OnDisable if it is enabled,
    // then OnDestroy if it ever woke.
    void Finish(Component* c);
    // Drops destroyed components from every list before their memory goes.
    void ForgetDoomed();

    // ---- the frame ----
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

private:
    void WakeObject(GameObject* object);
    void Wake(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    void ActivateTree(GameObject* object);
    void DeactivateTree(GameObject* object);
    template <void (*Hook)(Component*)>
    void RunStep(const std::vector<Component*>& list, const char* step);

    RoutineScheduler& routines_;
    int holdDepth_ = 0;
    std::vector<Component*> held_;
    std::vector<Component*> heldSpare_;
    std::vector<Component*> startQueue_;
    // Started components, by the every-frame hooks their type declares.
    std::vector<Component*> fixed_;
    std::vector<Component*> update_;
    std::vector<Component*> late_;
};
