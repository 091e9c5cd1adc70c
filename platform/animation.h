#pragma once
// Animation and effects: easing curves, animation controllers with states,
// clips, triggers and clip events, and particle effects. Controllers and
// particle systems are stepped once per frame after the routines.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"

// A key of an easing curve: the value at a time and the slopes on either side.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A curve through key frames, cubic Hermite between neighbours; before the
// first and after the last key it holds the end values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float t) const;
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

// What a clip curve drives on an object (its UI rectangle's anchored position
// for positions on UI objects; colours on its image, text or sprite renderer;
// alpha on its canvas group when it has one).
enum class AnimatedProperty {
    PositionX, PositionY, PositionZ,
    ScaleX, ScaleY, ScaleZ,
    RotationZ,  // degrees
    ColorR, ColorG, ColorB, ColorA,
    Alpha,
};

// Receives clip events: a key frame that names a handler calls it on every
// component of the animated object that implements this.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    // Returns whether the handler name was known.
    virtual bool OnAnimationEvent(const std::string& handler) = 0;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;  // "AnimationEvent_..."
};

class AnimationClip {
public:
    struct Binding {
        std::string path;  // child path from the animated object, "" for itself
        AnimatedProperty property;
        AnimationCurve curve;
    };
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<Binding> bindings;
    std::vector<AnimationEvent> events;
    void Add(AnimatedProperty property, AnimationCurve curve, std::string path = "") {
        bindings.push_back({std::move(path), property, std::move(curve)});
    }
};

// States with clips, and transitions taken on named triggers or when a
// non-looping clip ends.
class AnimatorController {
public:
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;  // none: the state holds still
        float speed = 1.0f;
    };
    struct Transition {
        std::string from;  // "" from any state
        std::string to;
        std::string trigger;  // "" when the transition is taken at the clip's end
    };
    std::vector<State> states;  // the first is the default state
    std::vector<Transition> transitions;
    void AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1.0f) {
        states.push_back({std::move(name), std::move(clip), speed});
    }
    void AddTransition(std::string from, std::string to, std::string trigger) {
        transitions.push_back({std::move(from), std::move(to), std::move(trigger)});
    }
    const State* Find(const std::string& name) const;
};

class Animator : public Component {
public:
    Animator();
    ~Animator() override;
    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    float speed = 1.0f;

    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void Play(const std::string& state, float normalizedTime = 0.0f);
    const std::string& currentState() const { return state_; }
    float stateTime() const { return time_; }

    // Advances by `dt` seconds (the frame does this for every active, enabled animator).
    void Step(float dt);
    // Every active, enabled animator, in creation order.
    static void StepAll(float dt);
    std::string TypeName() const override { return "Animator"; }

private:
    void Enter(const std::string& state, float time);
    void Apply(const AnimationClip& clip, float t);
    void FireEvents(const AnimationClip& clip, float from, float to);
    std::string state_;
    float time_ = 0;
    std::vector<std::string> triggers_;
    bool entered_ = false;
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 1;
    float rotation = 0;  // radians
    Color color;
    float age = 0;
    float lifetime = 1;
};

// A particle effect: emits particles from its object's position at a rate
// and in bursts; each flies in a cone around the object's up axis, falls
// with gravity and fades out over its lifetime.
class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;
    enum class Space { Local, World };
    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.2f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    float rateOverTime = 10.0f;  // particles per second
    int burstCount = 0;          // emitted at once on Play
    int maxParticles = 1000;
    float coneAngle = 25.0f;     // degrees around +y
    bool fadeOut = true;
    Space simulationSpace = Space::World;
    std::uint32_t randomSeed = 1;

    void Play();
    // Stops emitting and playing; the particles in flight live out their
    // lifetime (IsAlive() stays true until they are gone).
    void Stop();
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    void Emit(int count);

    void Step(float dt);
    static void StepAll(float dt);
    std::string TypeName() const override { return "ParticleSystem"; }

protected:
    void Awake() override;

private:
    float Random01();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0;
    float emitDebt_ = 0;
    std::uint32_t rng_ = 1;
};

// Draws its object's particle system as textured quads with its material
// (shader "particle": _MainTex, and floats such as "_Lerp").
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer();
    std::string TypeName() const override { return "ParticleSystemRenderer"; }
};
