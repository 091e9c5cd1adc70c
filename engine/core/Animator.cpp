/*
 * Plays the clips of a controller's states on an object and its children. StepAll drives the live,
 * enabled animators; each Step takes at most one trigger transition, moves the time on, fires the
 * events passed and writes the sampled values through Apply. state_ and time_ say where playback
 * is, and Enter is the one place that changes state. Triggers stay set until a transition uses
 * them or ResetTrigger removes them.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/ui.h"

const AnimatorController::State* AnimatorController::Find(const std::string& name) const {
    for (const State& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    if (!IsTriggerSet(name)) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers_, name); }

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorController::State* s =
        runtimeAnimatorController ? runtimeAnimatorController->Find(state) : nullptr;
    if (!s) {
        Debug::LogWarning("Animator on " + gameObject()->name() + " has no state " + state);
        return;
    }
    // normalizedTime is a fraction of the clip: 0.5 of a clip of length 2 starts at time 1. A
    // state without a clip starts at 0.
    Enter(state, s->clip ? normalizedTime * s->clip->length : 0.0f);
}

// Needs a controller; the callers have checked for one. The pose is applied at once, but events
// wait for stepping, which includes the starting time, so an event at 0 is not lost.
void Animator::Enter(const std::string& state, float time) {
    state_ = state;
    time_ = time;
    entered_ = true;
    const AnimatorController::State* s = runtimeAnimatorController->Find(state);
    if (s && s->clip) Apply(*s->clip, time);
}

void Animator::Step(float dt) {
    if (!runtimeAnimatorController || runtimeAnimatorController->states.empty()) return;
    // The first state in the list is the default, unless Play has already entered another one.
    if (!entered_) Enter(runtimeAnimatorController->states.front().name, 0.0f);
    // Trigger transitions first: a trigger set this frame switches at once.
    for (const auto& t : runtimeAnimatorController->transitions) {
        // An empty from matches every state. Transitions are tried in list order, so the first
        // that fits wins. A trigger with no fitting transition now stays set and can fire from a
        // later state.
        if (t.trigger.empty() || !(t.from.empty() || t.from == state_) || !IsTriggerSet(t.trigger)) continue;
        // Checked before the trigger is reset, so a transition to an unknown state does not use it
        // up.
        if (!runtimeAnimatorController->Find(t.to)) continue;
        ResetTrigger(t.trigger);
        Enter(t.to, 0.0f);
        break;
    }
    const AnimatorController::State* s = runtimeAnimatorController->Find(state_);
    if (!s || !s->clip) return;
    const AnimationClip& clip = *s->clip;
    float from = time_;
    float to = time_ + dt * speed * s->speed;
    // The floor keeps the lap loop below finite: with a length of 0, subtracting it would never
    // bring the time down.
    float length = std::max(clip.length, 1e-4f);
    if (clip.loop) {
        // Events of every lap crossed this step.
        while (to >= length) {
            // The end of the range is exclusive, so it is pushed past the length to include an
            // event placed exactly at the clip's end. With length 1, going from 0.9 to 2.3
            // finishes the first lap, runs a whole second lap, then fires from 0 to 0.3 and stops
            // at 0.3.
            FireEvents(clip, from, length + 1.0f);
            to -= length;
            from = 0.0f;
            // A receiver may have destroyed or disabled this object, so no further laps or poses
            // are played on it.
            if (!IsLive() || !isActiveAndEnabled()) return;
        }
        FireEvents(clip, from, to);
        time_ = to;
        Apply(clip, time_);
        return;
    }
    float clamped = std::min(to, length);
    time_ = clamped;
    // The pose is written before the events, so receivers see the object as it stands at the new
    // time.
    Apply(clip, time_);
    FireEvents(clip, from, to >= length ? length + 1.0f : to);
    // At its end a clip that does not loop follows the first transition without a trigger that
    // leads to another existing state. With none, the last pose holds. The new state starts at 0
    // and begins to advance on the next step.
    if (to >= length && IsLive()) {
        for (const auto& t : runtimeAnimatorController->transitions)
            if (t.trigger.empty() && (t.from.empty() || t.from == state_) && t.to != state_ &&
                runtimeAnimatorController->Find(t.to)) {
                Enter(t.to, 0.0f);
                break;
            }
    }
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    // Events at time t fire when from <= t < to; an event at 0 fires on entering.
    for (const AnimationEvent& e : clip.events) {
        if (e.time < from || e.time >= to) continue;
        bool handled = false;
        // The receiver's call stands on the left of the ||, so it runs even when an earlier
        // component has already handled the event.
        for (const auto& c : gameObject()->Components())
            if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(c.get()); receiver && c->IsLive())
                handled = receiver->OnAnimationEvent(e.functionName) || handled;
        if (!handled)
            Debug::LogWarning("Animation event " + e.functionName + " of clip " + clip.name + " on " +
                              gameObject()->name() + " has no receiver");
    }
}

namespace {
// Members by index, named one by one: a pointer into one member may not step to the next.
float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float& ColorChannel(Color& c, int channel) {
    switch (channel) {
        case 0: return c.r;
        case 1: return c.g;
        case 2: return c.b;
        default: return c.a;
    }
}
}  // namespace

// Each binding changes one component of its target and reads the others back first, so animating x
// alone leaves y and z as they are. An empty path means the animator's own object, and a path that
// finds nothing is skipped.
void Animator::Apply(const AnimationClip& clip, float t) {
    for (const auto& b : clip.bindings) {
        Transform* target = b.path.empty() ? transform() : transform()->Find(b.path);
        if (!target) continue;
        float v = b.curve.Evaluate(t);
        auto* rect = dynamic_cast<RectTransform*>(target);
        GameObject* go = target->gameObject();
        auto setColor = [&](int channel) {
            auto apply = [&](Color& c) { ColorChannel(c, channel) = v; };
            if (auto* g = go->GetComponent<Graphic>()) apply(g->color);
            if (auto* s = go->GetComponent<SpriteRenderer>()) apply(s->color);
        };
        switch (b.property) {
            case AnimatedProperty::PositionX:
            case AnimatedProperty::PositionY:
            case AnimatedProperty::PositionZ: {
                // The enum's X, Y and Z entries must stay consecutive and in this order: PositionY
                // minus PositionX gives axis 1. The scale case depends on the same.
                int axis = static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::PositionX);
                // UI elements are moved by their anchored position, which has only x and y; z
                // still goes through the local position.
                if (rect && axis < 2) {
                    (axis == 0 ? rect->anchoredPosition.x : rect->anchoredPosition.y) = v;
                } else {
                    Vector3 p = target->localPosition();
                    Axis(p, axis) = v;
                    target->SetLocalPosition(p);
                }
                break;
            }
            case AnimatedProperty::ScaleX:
            case AnimatedProperty::ScaleY:
            case AnimatedProperty::ScaleZ: {
                Vector3 s = target->localScale();
                Axis(s, static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::ScaleX)) = v;
                target->SetLocalScale(s);
                break;
            }
            case AnimatedProperty::RotationZ: {
                Vector3 e = target->localEulerAngles();
                target->SetLocalEulerAngles({e.x, e.y, v});
                break;
            }
            case AnimatedProperty::ColorR: setColor(0); break;
            case AnimatedProperty::ColorG: setColor(1); break;
            case AnimatedProperty::ColorB: setColor(2); break;
            case AnimatedProperty::ColorA: setColor(3); break;
            // A CanvasGroup takes the value if there is one; otherwise it goes to the alpha of the
            // object's own graphic or sprite colour.
            case AnimatedProperty::Alpha:
                if (auto* group = go->GetComponent<CanvasGroup>())
                    group->alpha = v;
                else
                    setColor(3);
                break;
        }
    }
}

Animator::Animator() { World::Enlist(this); }
Animator::~Animator() { World::Delist(this); }

// Liveness is checked just before each step, so an animator disabled by an earlier one's event is
// skipped in the same pass.
void Animator::StepAll(float dt) {
    for (Animator* a : World::Current().Enlisted<Animator>())
        if (a->IsLive() && a->isActiveAndEnabled()) a->Step(dt);
}
