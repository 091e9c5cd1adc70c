/*
 * Simulates particles on the CPU. StepAll advances each enlisted system that is live, active and
 * enabled; Step ages and moves its particles, drops the expired ones and only then emits new ones.
 * Emitting and playing are separate states: a system that does not loop stops emitting after its
 * duration but plays on until its last particle is gone.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "platform/animation.h"

namespace {
constexpr float kDegToRad = 3.14159265f / 180.0f;
constexpr float kGravity = 9.81f;
}  // namespace

ParticleSystemRenderer::ParticleSystemRenderer() { SetMaterial(std::make_shared<Material>("particle")); }

void ParticleSystem::Awake() {
    // Xorshift can never leave a state of zero, so a seed of 0 is replaced by 1.
    rng_ = randomSeed ? randomSeed : 1;
    if (playOnAwake) Play();
}

float ParticleSystem::Random01() {
    // xorshift32: the same seed gives the same effect, run after run.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    elapsed_ = 0;
    emitDebt_ = 0;
    if (burstCount > 0) Emit(burstCount);
}

// Particles in flight are kept, and Step goes on moving them until they expire; Clear is what
// removes them at once.
void ParticleSystem::Stop() { playing_ = emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    Vector3 origin = simulationSpace == Space::World ? transform()->position() : Vector3{};
    Quaternion rotation = simulationSpace == Space::World ? transform()->rotation() : Quaternion::Identity();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float angle = (Random01() * 2 - 1) * coneAngle * kDegToRad;
        Vector3 dir = rotation * Vector3{std::sin(angle), std::cos(angle), 0};
        Particle p;
        p.position = origin;
        p.velocity = dir * startSpeed;
        p.size = startSize;
        p.rotation = Random01() * 6.2831853f;
        p.color = startColor;
        // The floor keeps the fade in Step from dividing by zero.
        p.lifetime = std::max(0.01f, startLifetime);
        particles_.push_back(p);
    }
}

void ParticleSystem::Step(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= kGravity * gravityModifier * dt;
        p.position += p.velocity * dt;
        if (fadeOut) p.color.a = startColor.a * std::max(0.0f, 1.0f - p.age / p.lifetime);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    if (emitting_) {
        elapsed_ += dt;
        emitDebt_ += rateOverTime * dt;
        int n = static_cast<int>(emitDebt_);
        // The fraction carries over to the next step. At 6 per second and a dt of 0.25, the debt
        // of 1.5 emits 1 and leaves 0.5, and the next step emits 2. Particles refused at
        // maxParticles are not made up for later.
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        if (!looping && elapsed_ >= duration) emitting_ = false;
    }
    // Playing lasts while it emits or has particles in flight.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

ParticleSystem::ParticleSystem() { World::Enlist(this); }
ParticleSystem::~ParticleSystem() { World::Delist(this); }

void ParticleSystem::StepAll(float dt) {
    for (ParticleSystem* s : World::Current().Enlisted<ParticleSystem>())
        if (s->IsLive() && s->isActiveAndEnabled()) s->Step(dt);
}
