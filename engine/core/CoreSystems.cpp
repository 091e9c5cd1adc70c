/*
 * Hooks animation, particles and UI layout into the World's frame and gives EventSystem its hit
 * test, then withdraws them all on destruction. The destructor still uses the World, so the World
 * must outlive this object.
 */
#include "engine/core/CoreSystems.h"

#include "engine/core/UILayout.h"
#include "engine/core/World.h"
#include "platform/animation.h"
#include "platform/time.h"
#include "platform/ui.h"

CoreSystems::CoreSystems(World& world) : world_(world) {
    tokens_.push_back(world_.AddSystem(World::Phase::AfterRoutines, [] {
        Animator::StepAll(Time::DeltaTime());
        ParticleSystem::StepAll(Time::DeltaTime());
    }));
    tokens_.push_back(world_.AddSystem(World::Phase::Layout, [] { UILayout::RunAll(); }));
    EventSystem::SetHitTest([](Vector2 screen, std::vector<GameObject*>& hits) { UI::HitTest(screen, hits); });
}

CoreSystems::~CoreSystems() {
    for (int token : tokens_) world_.RemoveSystem(token);
    EventSystem::SetHitTest({});
}
