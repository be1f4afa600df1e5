// BoomBox: the game's configurable explosion. It explodes once when its object starts (created from a template,
// or first switched on, as the "Explosion1" child of a car is when its armed impact comes) and again on every tap
// or click on its object's collider. Each feature is switched and tuned by its settings record: a push on every
// rigid body in a radius and a camera shake, a particle effect, a light flash, a random sound, a wrecked
// replacement, shrapnel with random count, forces, sizes and lifetimes, and smoke. Spawned effects and lights hang
// under the scene's "_EffectsContainer", shrapnel under "_ShrapnelContainer" (each found or made at start and
// shared by all explosions of the scene).
//
// Decisions: the sound follows the rule of every effect sound of the game (only while "SoundBool" is 1); the
// wreck is pushed by the last force drawn for a shrapnel piece (zero before the first), as designed.
//
// Depends on engine/core, engine/physics, engine/audio, engine/prefs; on game code through CameraShaker.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

struct ExplosiveForce {
    bool addExplosiveForce = false;
    float explosionRadius = 5;
    float explosionPower = 10;
    bool shakeTheCamera = false;
    float shakePower = 0;
    void Reflect(engine::Reflector& r);
};

struct AudioComponents {
    bool playExplosionAudio = false;
    std::vector<engine::Ref<engine::AudioClip>> explosionSound;
    void Reflect(engine::Reflector& r);
};

struct ExplosionParticles {
    bool generateParticles = false;
    engine::Ref<engine::GameObject> explosionEffect;
    void Reflect(engine::Reflector& r);
};

struct EmitLight {
    bool emitLight = false;
    engine::Ref<engine::GameObject> lightObject;
    void Reflect(engine::Reflector& r);
};

struct Shrapnel {
    bool generateShrapnel = false;
    int shrapnelMin = 0;
    int shrapnelMax = 0;
    bool randomizeScale = false;
    float scaleVariation = 0.25f;
    float lifeSpan = 0;
    std::vector<engine::Ref<engine::GameObject>> shrapnelFragments;
    engine::Ref<engine::Transform> shrapnelOrigin;  // this object's own transform when left empty
    void Reflect(engine::Reflector& r);
};

struct Force {
    engine::Vector3 minForce = {-200, 200, -200};
    engine::Vector3 maxForce = {200, 400, 200};
    void Reflect(engine::Reflector& r);
};

struct ForceDirection {
    bool useForceDirection = false;
    engine::Ref<engine::Transform> directionTransform;
    float directionStrength = 0;
    void Reflect(engine::Reflector& r);
};

struct SmokeParticles {
    bool generateSmoke = false;
    engine::Ref<engine::GameObject> smokeSystem;
    void Reflect(engine::Reflector& r);
};

struct Wreckage {
    bool generateWreckage = false;
    engine::Ref<engine::GameObject> wreckedObject;
    void Reflect(engine::Reflector& r);
};

class BoomBox : public engine::Behaviour {
    BT_OBJECT(BoomBox, engine::Behaviour)
public:
    bool destroyObject = false;
    ExplosiveForce explosiveForce;
    AudioComponents explosionAudio;
    ExplosionParticles explosionParticles;
    engine::Ref<engine::GameObject> effectsContainer;
    EmitLight lights;
    Shrapnel shrapnel;
    engine::Ref<engine::GameObject> shrapnelContainer;
    ForceDirection forceDirection;
    Force shrapnelForce;
    float randomForceX = 0, randomForceY = 0, randomForceZ = 0;
    Wreckage wreckage;
    SmokeParticles smokeParticles;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    // One explosion.
    void Explode();

private:
    engine::Vector3 DirectionPush() const;
    engine::Transform& Origin() const;
};

}  // namespace game
