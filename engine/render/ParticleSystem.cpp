/*
 * Runs a particle effect on the CPU: each step emits what the elapsed time owes, then moves and
 * ages the particles and removes the dead ones. Update drives Simulate with frame time, and Submit
 * turns the survivors into camera-facing quads for the render device. Positions and velocities
 * stay in the chosen simulation space until ToWorld converts positions for bounds and drawing.
 * Play resets the cycle clock, the emission remainder and the random sequence, but leaves living
 * particles alone.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::Play() {
    if (emitting_) return;
    emitting_ = true;
    stoppedByCall_ = false;
    cycleTime_ = 0;
    emitDebt_ = 0;
    firstStep_ = true;
    // Seeded from the game's random state so a run with --seed replays the same effects.
    rng_.seed(static_cast<uint32_t>(Random::Range(1, 0x7fffffff)));
}

// stoppedByCall_ separates this from a one-shot running out: after Stop isPlaying is false at
// once, while a finished one-shot counts as playing until its last particle dies.
void ParticleSystem::Stop() {
    emitting_ = false;
    stoppedByCall_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

// Does nothing when the system is full. The square root spreads positions evenly over the disc: a
// random 0.25 gives half the radius, which encloses a quarter of the area.
void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // Uniform in the disc and in the cone's solid angle.
    const float a = u(rng_) * 2 * Mathf::PI, rr = shapeRadius * std::sqrt(u(rng_));
    const float cosMax = std::cos(Mathf::Clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Equal steps in the cosine cover equal areas of a sphere, so drawing cosT evenly avoids
    // crowding the axis. At 60 degrees cosMax is 0.5, and a random 0.5 gives cosT 0.75. At 180
    // degrees the range is -1 to 1, the whole sphere.
    const float cosT = 1 - u(rng_) * (1 - cosMax), sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    const float b = u(rng_) * 2 * Mathf::PI;
    Particle p;
    p.position = {rr * std::cos(a), 0, rr * std::sin(a)};
    p.velocity = Vector3{sinT * std::cos(b), cosT, sinT * std::sin(b)} * startSpeed;
    // The floor keeps the lifetime above zero, since SizeOf and ColorOf divide by it.
    p.lifetime = std::max(1e-3f, startLifetime);
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform().TransformPoint(p.position);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    if (emitting_) {
        const float dur = std::max(1e-3f, duration);
        const float from = cycleTime_;
        float to = cycleTime_ + dt;
        // Bursts in [from, to) of each cycle passed; the first step also takes those at exactly 0.
        auto burstsIn = [&](float lo, float hi, bool includeLo) {
            // The low end is open and the high end closed, so a burst exactly at the end of one
            // step fires there and not again in the next. A burst at or past the cycle's duration
            // does not fire.
            for (const auto& bu : bursts)
                if ((bu.time > lo || (includeLo && bu.time == lo)) && bu.time <= hi && bu.time < dur)
                    Emit(bu.count);
        };
        if (!loop && to >= dur) {
            burstsIn(from, dur, firstStep_);
            // Only the time left in the cycle earns particles. With duration 5, from 4.9, dt 0.5
            // and rate 10, this adds 1 and not 5.
            emitDebt_ += emissionRate * (dur - from);
            to = dur;
            emitting_ = false;
        } else if (to >= dur) {
            burstsIn(from, dur, firstStep_);
            to = std::fmod(to, dur);
            // The new cycle begins inside this step, so bursts at its time 0 are included here.
            burstsIn(0, to, true);
            emitDebt_ += emissionRate * dt;
        } else {
            burstsIn(from, to, firstStep_);
            emitDebt_ += emissionRate * dt;
        }
        firstStep_ = false;
        cycleTime_ = to;
        // The fraction carries over, so low rates work at high frame rates. At rate 10 and dt 0.03
        // the debt goes 0.3, 0.6, 0.9, 1.2; the fourth step emits one and keeps 0.2. Particles
        // refused by maxParticles are not owed later.
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    if (dt == 0) return;
    Vector3 g = Vector3{0, -9.81f * gravityModifier, 0};
    // Particle velocities are in local space here, so world-down gravity has to be turned into
    // that space.
    if (simulationSpace == ParticleSystemSimulationSpace::Local) g = transform().InverseTransformDirection(g);
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the move already uses this step's gravity.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    return startSize * Mathf::LerpUnclamped(sizeOverLifetime.x, sizeOverLifetime.y, t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    return startColor * Color::Lerp(Color::white(), colorOverLifetime, t);
}

Vector3 ParticleSystem::ToWorld(Vector3 p) const {
    return simulationSpace == ParticleSystemSimulationSpace::Local ? transform().TransformPoint(p) : p;
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Renderer::bounds();
    // Starts as a point at the first particle, not at the world origin, which would stretch the
    // box.
    Bounds b{ToWorld(particles_[0].position), {}};
    for (const auto& p : particles_) {
        const Vector3 w = ToWorld(p.position);
        const float h = SizeOf(p) * 0.5f;
        b.Encapsulate(w - Vector3{h, h, h});
        b.Encapsulate(w + Vector3{h, h, h});
    }
    return b;
}

void ParticleSystem::Submit(const RenderView& view) {
    if (particles_.empty()) return;
    std::vector<WorldVertex> v;
    v.reserve(particles_.size() * 6);
    for (const auto& p : particles_) {
        const Vector3 c = ToWorld(p.position);
        const float h = SizeOf(p) * 0.5f;
        const Color col = ColorOf(p);
        const Vector3 r = view.cameraRight * h, u = view.cameraUp * h;
        const WorldVertex q[4] = {{c - r - u, {0, 0}, col},
                                  {c + r - u, {1, 0}, col},
                                  {c + r + u, {1, 1}, col},
                                  {c - r + u, {0, 1}, col}};
        for (int i : {0, 1, 2, 0, 2, 3}) v.push_back(q[i]);
    }
    view.device.AddWorldTriangles(v.data(), v.size(), WorldMode::SoftDisc);
}

void ParticleSystem::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("duration", duration);
    r("loop", loop);
    r("playOnAwake", playOnAwake);
    r("startLifetime", startLifetime);
    r("startSpeed", startSpeed);
    r("startSize", startSize);
    r("startColor", startColor);
    r("sizeOverLifetime", sizeOverLifetime);
    r("colorOverLifetime", colorOverLifetime);
    r("emissionRate", emissionRate);
    r("bursts", bursts);
    r("gravityModifier", gravityModifier);
    r("maxParticles", maxParticles);
    r("shapeAngle", shapeAngle);
    r("shapeRadius", shapeRadius);
    r("simulationSpace", simulationSpace);
}

// Re-enabling a system that was still emitting resumes it, because Play returns early; one that
// had finished starts again from time 0.
void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::RegisterMethods(MethodTable& m) {
    m.Add("Play", &ParticleSystem::Play);
    m.Add("Stop", &ParticleSystem::Stop);
    m.Add("Clear", &ParticleSystem::Clear);
}

}  // namespace engine
