/*
 * Simulates particles in a fixed-size store and turns the live ones into camera-facing quads. Live
 * particles occupy the first aliveCount_ slots: Emit appends there, and Simulate fills the gap of
 * a dead one with the last. SimulateAll starts systems that play on awake and steps each active,
 * unpaused one; a step ages and moves particles, then emits, then refreshes the bounds. Collect
 * reads that state to build quads, converting local-space particles to world space as it goes.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace Engine {

ParticleSystem::ParticleSystem() { sharedMaterial = DefaultMaterial(); }

const std::shared_ptr<Material>& ParticleSystem::DefaultMaterial() {
    // One instance shared by every system that keeps the default, so a parameter changed on it
    // shows on all of them; use Clone() for a private look.
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create("Particle");
        m->SetTransparent(BlendMode::Additive);
        m->state.cull = CullMode::Off;
        m->SetFloat("_SoftDisc", 1.0f);
        return m;
    }();
    return material;
}

float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
    // never returned.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Reserve() {
    if (static_cast<int>(particles_.size()) != maxParticles) {
        particles_.resize(static_cast<size_t>(std::max(0, maxParticles)));
        // Shrinking drops the live particles past the new end: going from 256 to 100 with 150
        // alive leaves 100.
        aliveCount_ = std::min(aliveCount_, maxParticles);
    }
}

void ParticleSystem::Play() {
    Reserve();
    if (!playing_) {
        cycleTime_ = 0;
        emitAccumulator_ = 0;
    }
    playing_ = true;
    autoPlayed_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    // Also set here so that a Stop() before the first step keeps SimulateAll from starting the
    // system through playOnAwake.
    autoPlayed_ = true;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    aliveCount_ = 0;
    UpdateBounds();
}

void ParticleSystem::Emit(int count) {
    Reserve();
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    const Transform& t = transform();
    // Once the store is full, the rest of the request is dropped.
    for (int i = 0; i < count && aliveCount_ < static_cast<int>(particles_.size()); ++i) {
        Vector3 dir, pos;
        switch (shape) {
            case ParticleShape::Sphere: {
                // A uniform height with a uniform angle spreads directions evenly over the sphere;
                // picking two uniform angles would crowd the poles.
                const float z = Range(-1, 1), a = Range(0, 2 * Mathf::PI), r = std::sqrt(1 - z * z);
                dir = {r * std::cos(a), z, r * std::sin(a)};
                pos = dir * (shapeRadius * Random01());
                break;
            }
            case ParticleShape::Cone: {
                const float a = Range(0, 2 * Mathf::PI),
                            spread = std::tan(shapeAngle * Mathf::Deg2Rad) * std::sqrt(Random01());
                dir = Vector3{std::cos(a) * spread, 1.0f, std::sin(a) * spread}.Normalized();
                pos = Vector3{std::cos(a), 0, std::sin(a)} * (shapeRadius * Random01());
                break;
            }
            case ParticleShape::Point:
                dir = {0, 1, 0};
                pos = {};
                break;
        }
        // The slot may hold the remains of a dead particle, so every field has to be set below.
        Particle& p = particles_[static_cast<size_t>(aliveCount_++)];
        const float speed = Range(startSpeedMin, startSpeedMax);
        p.position = world ? t.TransformPoint(pos) : pos;
        p.velocity = (world ? t.TransformDirection(dir) : dir) * speed;
        p.age = 0;
        // The floor keeps Collect's age / lifetime from dividing by zero.
        p.lifetime = std::max(0.01f, Range(startLifetimeMin, startLifetimeMax));
        p.size = Range(startSizeMin, startSizeMax);
        p.rotation = Range(startRotationMin, startRotationMax);
        p.colorMix = Random01();
    }
}

void ParticleSystem::SimulateAll() {
    for (Renderer* r : Renderer::All()) {
        auto* ps = dynamic_cast<ParticleSystem*>(r);
        if (!ps || ps->paused || !ps->gameObject().activeInHierarchy() || ps->gameObject().IsDestroying()) continue;
        if (!ps->autoPlayed_ && ps->playOnAwake) ps->Play();
        ps->Simulate(ps->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Ageing and motion; dead particles are swapped out so the live ones stay packed.
    const Vector3 gravity{0, -9.81f * gravityModifier, 0};
    // Local particles move in the emitter's frame, so gravity is turned into that frame to keep
    // pulling down in the world when the emitter is rotated.
    const Vector3 g = simulationSpace == ParticleSimulationSpace::World
                          ? gravity
                          : transform().worldToLocalMatrix().MultiplyVector(gravity);
    // Clamped so that a long step stops a particle rather than reversing it: drag 2 with dt 0.6
    // would give -0.2.
    const float dragFactor = std::max(0.0f, 1.0f - drag * dt);
    for (int i = 0; i < aliveCount_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i is not advanced, because the particle moved into this slot has not been stepped
            // yet.
            p = particles_[static_cast<size_t>(--aliveCount_)];
            continue;
        }
        p.velocity = (p.velocity + g * dt) * dragFactor;
        p.position += p.velocity * dt;
        p.rotation += angularVelocity * dt;
        ++i;
    }
    if (playing_) {
        const float before = cycleTime_;
        cycleTime_ += dt;
        for (const ParticleBurst& b : bursts)
            if (b.time >= before && b.time < cycleTime_) Emit(b.count);
        emitAccumulator_ += rateOverTime * dt;
        // The fraction is carried over: at rate 10 and dt 0.25, the first step emits 2 and keeps
        // 0.5, and the next reaches 3.0 and emits 3.
        const int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(n);
        if (n > 0) Emit(n);
        if (cycleTime_ >= duration) {
            if (looping) {
                // The overshoot is kept so cycles do not drift: 1.03 with duration 1 continues at
                // 0.03. The floor on the divisor avoids the NaN that fmod gives for zero.
                cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
                // A burst at time 0 fires again at the start of every cycle.
                for (const ParticleBurst& b : bursts)
                    if (b.time == 0) Emit(b.count);
            } else {
                playing_ = false;
            }
        }
    }
    UpdateBounds();
}

void ParticleSystem::UpdateBounds() {
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    const Matrix4x4& m = transform().localToWorldMatrix();
    if (aliveCount_ == 0) {
        bounds_ = {transform().position(), {}};
        return;
    }
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    float maxSize = 0;
    for (int i = 0; i < aliveCount_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        const Vector3 w = world ? p.position : m.MultiplyPoint3x4(p.position);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        maxSize = std::max(maxSize, p.size);
    }
    // A corner lies about 0.71 x size from the centre before scale and curve apply, so a full size
    // of padding covers it at any rotation.
    const Vector3 pad{maxSize, maxSize, maxSize};
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f + pad};
}

void ParticleSystem::Collect(detail::DrawList& list, const Camera& camera) {
    if (aliveCount_ == 0 || !sharedMaterial) return;
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    const Matrix4x4& m = transform().localToWorldMatrix();
    const float scale = world ? 1.0f : transform().lossyScale().x;
    const Vector3 right = list.cameraRight(), up = list.cameraUp();
    const Color tint = sharedMaterial->color() * color;
    // Must precede the PushQuad calls, which carry no material or texture. The bounds centre
    // stands for the whole system; the quads follow in store order, not sorted by depth.
    list.AddQuads(*sharedMaterial, texture.get(), sortingOrder, bounds_.center, camera);
    static constexpr Vector2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < aliveCount_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        const float life = p.age / p.lifetime;
        const float half = 0.5f * p.size * scale * sizeOverLifetime.Evaluate(life);
        // Only the mix factor is stored per particle, so the colour is worked out anew on every
        // call.
        Color c = Color::LerpUnclamped(startColor, startColorAlt, p.colorMix);
        if (colorOverLifetimeEnabled) c = c * Color::LerpUnclamped(colorOverLifetimeStart, colorOverLifetimeEnd, life);
        c = c * tint;
        const Vector3 centre = world ? p.position : m.MultiplyPoint3x4(p.position);
        // cs and sn already include the half size, so ax and ay are half edges. At 90 degrees ax
        // becomes up * half and ay becomes -right * half.
        const float a = p.rotation * Mathf::Deg2Rad, cs = std::cos(a) * half, sn = std::sin(a) * half;
        const Vector3 ax = right * cs + up * sn, ay = up * cs - right * sn;
        const Vector3 corners[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
        list.PushQuad(corners, kUv, c);
    }
}

void ParticleSystem::CollectWarmUp(detail::DrawList& list, const Camera& camera) {
    // With live particles the ordinary path already uses the material; without them Collect would
    // return early and nothing would be queued.
    if (aliveCount_ > 0 || !sharedMaterial) {
        Collect(list, camera);
        return;
    }
    // One tiny transparent quad at the emitter: the material's program and state get built now.
    const Vector3 centre = transform().position();
    const Vector3 right = list.cameraRight() * 0.001f, up = list.cameraUp() * 0.001f;
    const Vector3 corners[4] = {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
    static constexpr Vector2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuads(*sharedMaterial, texture.get(), sortingOrder, centre, camera);
    list.PushQuad(corners, kUv, Color(1, 1, 1, 0));
}

}  // namespace Engine
