#pragma once
// Camera-facing particles simulated on the CPU: burst and rate emission, lifetime, start speed,
// size, rotation and colour, gravity, colour and size over lifetime, local or world space. The
// particle store is sized once (maxParticles) when the system first plays; a steady frame
// allocates nothing. The colour of live particles follows startColor, so a recolour shows at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Renderer.h"

namespace Engine {

class Texture;

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Sphere, Cone, Point };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

class ParticleSystem final : public Renderer {
public:
    ParticleSystem();

    // Main module.
    float duration = 1.0f;  // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 256;
    float startLifetimeMin = 1.0f, startLifetimeMax = 1.0f;  // seconds
    float startSpeedMin = 2.0f, startSpeedMax = 2.0f;        // units per second
    float startSizeMin = 0.2f, startSizeMax = 0.2f;          // world units
    float startRotationMin = 0, startRotationMax = 0;        // degrees
    float angularVelocity = 0;                               // degrees per second
    Color startColor = Color::White();
    Color startColorAlt = Color::White();  // each particle picks a colour between the two
    float gravityModifier = 0;             // × 9.81 down
    float drag = 0;                        // fraction of speed lost per second
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false;
    bool paused = false;  // held where they are: neither aged, moved nor emitted, still drawn

    // Emission and shape.
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;  // cone half-angle, degrees (cone opens along local +y)
    float shapeRadius = 0.1f;

    // Over lifetime (evaluated at normalised age 0..1).
    bool colorOverLifetimeEnabled = false;
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color(1, 1, 1, 0);
    AnimationCurve sizeOverLifetime = AnimationCurve::Constant(1.0f);

    std::shared_ptr<const Texture> texture;  // nullptr: soft round particles

    void Play();
    void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || aliveCount_ > 0; }
    int particleCount() const { return aliveCount_; }
    void SetRandomSeed(uint32_t seed) { rng_ = seed ? seed : 1; }

    Bounds bounds() const override { return bounds_; }
    void Collect(detail::DrawList& list, const Camera& camera) override;
    void CollectWarmUp(detail::DrawList& list, const Camera& camera) override;
    // Renderer system: advances every live system once a frame.
    static void SimulateAll();
    void Simulate(float dt);
    static const std::shared_ptr<Material>& DefaultMaterial();

    // Sizes the particle store for maxParticles now (playing does it otherwise), so an effect that
    // first plays in the middle of a run allocates nothing then.
    void Reserve();

private:
    struct Particle {
        Vector3 position, velocity;
        float age, lifetime, size, rotation, colorMix;
    };
    float Random01();
    float Range(float a, float b) { return a + (b - a) * Random01(); }
    void UpdateBounds();

    std::vector<Particle> particles_;
    int aliveCount_ = 0;
    bool playing_ = false;
    bool autoPlayed_ = false;
    float cycleTime_ = 0;
    float emitAccumulator_ = 0;
    uint32_t rng_ = Random::Next("particles") | 1u;  // xorshift state: never 0
    Bounds bounds_{};
};

}  // namespace Engine
