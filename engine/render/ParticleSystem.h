// ParticleSystem: CPU particles drawn as soft round camera-facing discs.
//
// Emission: `emissionRate` particles per second while emitting, plus `bursts` (count at a time into each
// cycle of `duration` seconds). Particles start in a disc of `shapeRadius` around the object and fly inside a
// cone of `shapeAngle` degrees around the object's local +Y at `startSpeed`; gravity pulls them down by
// `gravityModifier` times 9.81 m/s². Size and colour change linearly over each particle's life, from
// startSize and startColor to startSize * sizeOverLifetime and startColor * colorOverLifetime.
// With simulationSpace Local the particles move with the object; with World they stay where they were born.
//
// States, simulated in Update on the scaled clock (so they freeze at time scale 0):
// - Play() starts emitting from time 0 (no-op while already emitting). playOnAwake plays on each OnEnable.
// - A system that does not loop stops emitting after `duration`; it is still playing while its particles
// live.
// - Stop() stops emitting; the particles alive finish their lives. isPlaying is false from then on.
// - isStopped: not emitting and no particle alive (so a finished one-shot effect can be destroyed).
// Disabling the component (it is a Renderer) hides the particles and pauses the simulation.
#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    void Reflect(Reflector& r) {
        r("time", time);
        r("count", count);
    }
};

class ParticleSystem : public Renderer {
    BT_OBJECT(ParticleSystem, Renderer)
  public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    Vector2 sizeOverLifetime = {1, 1};         // size multiplier at birth and at death
    Color colorOverLifetime = Color::white();  // colour multiplier at death (1 at birth)
    float emissionRate = 10;
    std::vector<ParticleBurst> bursts;
    float gravityModifier = 0;
    int maxParticles = 1000;
    float shapeAngle = 25;
    float shapeRadius = 0.1f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;

    void Play();
    void Stop();
    // Removes every live particle at once.
    void Clear();
    // Emits `count` particles now (they count towards maxParticles).
    void Emit(int count);
    // Advances the simulation by `dt` seconds (Update calls it with the frame's scaled time).
    void Simulate(float dt);

    bool isPlaying() const { return emitting_ || (!stoppedByCall_ && !particles_.empty()); }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !emitting_ && particles_.empty(); }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }

    struct Particle {
        Vector3 position, velocity;  // in the simulation space
        float age = 0, lifetime = 1;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's size and colour at its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    Bounds bounds() const override;
    void Submit(const RenderView& view) override;
    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void Update() override;
    static void RegisterMethods(MethodTable& m);

  private:
    void EmitOne();
    Vector3 ToWorld(Vector3 p) const;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool stoppedByCall_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    bool firstStep_ = true;
    std::minstd_rand rng_;
};

}  // namespace engine

BT_ENUM_NAMES(engine::ParticleSystemSimulationSpace, {{"Local", 0}, {"World", 1}})
