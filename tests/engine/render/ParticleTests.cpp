// ParticleSystem emission, lifetime, bursts and play states.
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "tests/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks ParticleSystem in two ways. Six tests take a stopped system from Make, start it with Play
// and advance it by hand through Simulate, so each expected count follows from the summed step
// times. The play-on-awake and time-scale tests add the component to a live object instead and let
// the engine's own frames drive it through Frames. SetUp registers the render module after the
// base fixture is up, before a test adds the component.
class ParticleTest : public bt_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterRenderModule();
    }
    // A system that is not playing yet, with the given emission.
    ParticleSystem* Make(float rate, float lifetime, float duration, bool loop) {
        auto* go = GameObject::Create("Fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        // A system added to an active object is already playing, so it is stopped and emptied
        // before the settings change; otherwise particles emitted under the defaults could enter
        // the counts.
        ps->Stop();
        ps->Clear();
        ps->emissionRate = rate;
        ps->startLifetime = lifetime;
        ps->duration = duration;
        ps->loop = loop;
        return ps;
    }
};

}  // namespace

TEST_F(ParticleTest, PlayOnAwakeStartsEmittingWhenEnabled) {
    auto* go = GameObject::Create("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    Frames(30);
    EXPECT_GT(ps->particleCount(), 0);

    auto* quiet = GameObject::Create("Quiet");
    // The object is inactive while the component is added, which leaves time to switch playOnAwake
    // off before the system is enabled.
    quiet->SetActive(false);
    auto* q = quiet->AddComponent<ParticleSystem>();
    q->playOnAwake = false;
    quiet->SetActive(true);
    EXPECT_FALSE(q->isPlaying());
    EXPECT_TRUE(q->isStopped());
}

TEST_F(ParticleTest, ParticlesLiveExactlyTheirLifetime) {
    ParticleSystem* ps = Make(0, 1.0f, 10, false);
    ps->Play();
    ps->Emit(5);
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 5);
    // The age is now 0.5 + 0.49 = 0.99 s, just under the lifetime; the next 0.02 s makes it 1.01
    // s. Staying clear of exactly 1.0 keeps float rounding out of the result.
    ps->Simulate(0.49f);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Simulate(0.02f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, EmissionRateAccumulatesAcrossFrames) {
    ParticleSystem* ps = Make(10, 100, 100, true);
    ps->Play();
    // Each step is worth 10 / 60, about 0.17 of a particle, so the fraction must carry over
    // between steps or nothing would ever be emitted. The 100 s lifetime means none die meanwhile.
    for (int i = 0; i < 60; ++i) ps->Simulate(1.0f / 60);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    ps->maxParticles = 12;
    // Two more seconds would add about 20 particles to the 10 alive; the cap holds the count at
    // 12.
    for (int i = 0; i < 120; ++i) ps->Simulate(1.0f / 60);
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleTest, BurstsFireOncePerCycle) {
    ParticleSystem* ps = Make(0, 0.1f, 1.0f, true);
    ps->bursts = {{0, 4}, {0.5f, 2}};
    ps->Play();
    int emitted = 0, last = 0;
    // Particles live 0.1 s, so each step's count only holds what was just emitted.
    for (int i = 0; i < 300; ++i) {  // 3 cycles at 100 Hz
        ps->Simulate(0.01f);
        // Counts rises and ignores falls. A burst dies out after about 10 steps and the next comes
        // 50 steps later, so each rise starts from zero and equals the whole burst.
        if (ps->particleCount() > last) emitted += ps->particleCount() - last;
        last = ps->particleCount();
    }
    EXPECT_EQ(emitted, 3 * (4 + 2));
}

TEST_F(ParticleTest, OneShotStopsAfterDurationAndIsStoppedOnceParticlesDie) {
    ParticleSystem* ps = Make(0, 0.5f, 0.2f, false);
    ps->bursts = {{0, 8}};
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Simulate(0.15f);  // past the duration: no more emission, particles still alive
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());
    // The total is 0.55 s, past the 0.5 s lifetime of particles born at the start.
    ps->Simulate(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinish) {
    ParticleSystem* ps = Make(100, 1.0f, 5, true);
    ps->Play();
    ps->Simulate(0.1f);
    const int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());  // particles still alive
    ps->Simulate(0.5f);
    // Equality covers both directions: nothing new was emitted after Stop, and at 0.6 s at most
    // none has reached its 1 s lifetime.
    EXPECT_EQ(ps->particleCount(), alive);
    ps->Simulate(0.6f);
    EXPECT_TRUE(ps->isStopped());
    // Play again starts a fresh cycle.
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0);
}

TEST_F(ParticleTest, SizeColourAndGravityOverLife) {
    ParticleSystem* ps = Make(0, 2.0f, 5, false);
    ps->startSize = 2;
    ps->sizeOverLifetime = {1, 0.5f};
    ps->startColor = {1, 0.5f, 0, 1};
    ps->colorOverLifetime = {1, 1, 1, 0};
    // With no start speed and no spawn radius, gravity alone moves the particle.
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->gravityModifier = 1;
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    ps->Play();
    ps->Emit(1);
    ps->Simulate(1.0f);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles()[0];
    // At half of the 2 s lifetime the size factor is halfway from 1 to 0.5, so 2 * 0.75 = 1.5.
    // Alpha is likewise halfway from 1 to 0, while green keeps its start value of 0.5.
    EXPECT_NEAR(ps->SizeOf(p), 1.5f, 1e-4f);
    EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 1e-4f);
    EXPECT_NEAR(ps->ColorOf(p).g, 0.5f, 1e-4f);
    EXPECT_LT(p.position.y, -9);  // one explicit Euler step of 1 s under 9.81 m/s²
}

TEST_F(ParticleTest, TimeScaleZeroFreezesTheSimulation) {
    auto* go = GameObject::Create("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    Frames(10);
    const int n = ps->particleCount();
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(ps->particleCount(), n);
    // The scale is set through a static call, so it is put back. The check above is an EXPECT,
    // which lets this line run even when it fails.
    Time::SetTimeScale(1);
}
