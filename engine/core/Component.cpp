/*
 * Connects a component to its object, which answers for its transform and name, and to the current
 * World, which runs its routines and hears when it is switched on or off. The object must be set
 * before transform() or name() is called.
 */
#include "engine/core/World.h"
#include "platform/scene.h"

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World::Current().OnComponentEnabledChanged(this);
}

// This reads enabledState_, not the enabled_ flag that SetEnabled writes, and turns false as soon
// as destruction is queued.
bool Component::isActiveAndEnabled() const { return enabledState_ && !destroyQueued_; }

RoutineHandle Component::StartRoutine(Routine routine) { return World::Current().StartRoutine(this, std::move(routine)); }

void Component::StopRoutine(const RoutineHandle& handle) { World::Current().StopRoutine(handle); }

void Component::StopAllRoutines() { World::Current().StopAllRoutines(this); }

// Every object carries several components; the frame walks them in lists.
static_assert(sizeof(Component) <= 64, "a component's engine state fits one cache line");
