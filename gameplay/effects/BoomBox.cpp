/*
 * Runs one explosion as a fixed sequence of steps, most of them skipped when their flag is off or
 * their template is empty. Start finds the two shared containers and settles the shrapnel origin
 * before it fires the first explosion, and Update fires another on a tap. The blast push, wreck
 * and smoke use the object's own position, while particles, light, sound and shrapnel use the
 * shrapnel origin. The random force members outlive a call, which is how one explosion's shrapnel
 * draw reaches the next explosion's wreck.
 */
#include "gameplay/effects/BoomBox.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/effects/CameraShaker.h"
#include "gameplay/effects/Tap.h"
#include "gameplay/player/PlayerKeys.h"

namespace game {

namespace {

// The scene's shared container named `name`, made when there is none yet.
engine::GameObject* Container(const char* name) {
    // Looking the name up first is what lets several explosions share one container.
    if (engine::GameObject* go = engine::GameObject::Find(name)) return go;
    return engine::GameObject::Create(name);
}

// Whole degrees from 0 to 359 on each axis, because the integer Range leaves out its upper bound.
engine::Quaternion RandomRotation() {
    return engine::Quaternion::Euler(static_cast<float>(engine::Random::Range(0, 360)),
                                     static_cast<float>(engine::Random::Range(0, 360)),
                                     static_cast<float>(engine::Random::Range(0, 360)));
}

// Returns a pointer into `list`, or null when the list is empty. The chosen entry may itself be an
// empty reference, so callers test both the pointer and what it points to. With three entries the
// index drawn is 0, 1 or 2.
template <class T>
const T* Pick(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// The name strings here and in the records below are separate from the member identifiers, so
// renaming a member does not change the name the reflector is given.
void ExplosiveForce::Reflect(engine::Reflector& r) {
    r("addExplosiveForce", addExplosiveForce);
    r("explosionRadius", explosionRadius);
    r("explosionPower", explosionPower);
    r("shakeTheCamera", shakeTheCamera);
    r("shakePower", shakePower);
}
void AudioComponents::Reflect(engine::Reflector& r) {
    r("playExplosionAudio", playExplosionAudio);
    r("explosionSound", explosionSound);
}
void ExplosionParticles::Reflect(engine::Reflector& r) {
    r("generateParticles", generateParticles);
    r("explosionEffect", explosionEffect);
}
void EmitLight::Reflect(engine::Reflector& r) {
    r("emitLight", emitLight);
    r("lightObject", lightObject);
}
void Shrapnel::Reflect(engine::Reflector& r) {
    r("generateShrapnel", generateShrapnel);
    r("shrapnelMin", shrapnelMin);
    r("shrapnelMax", shrapnelMax);
    r("randomizeScale", randomizeScale);
    r("scaleVariation", scaleVariation);
    r("lifeSpan", lifeSpan);
    r("shrapnelFragments", shrapnelFragments);
    r("shrapnelOrigin", shrapnelOrigin);
}
void Force::Reflect(engine::Reflector& r) {
    r("minForce", minForce);
    r("maxForce", maxForce);
}
void ForceDirection::Reflect(engine::Reflector& r) {
    r("useForceDirection", useForceDirection);
    r("directionTransform", directionTransform);
    r("directionStrength", directionStrength);
}
void SmokeParticles::Reflect(engine::Reflector& r) {
    r("generateSmoke", generateSmoke);
    r("smokeSystem", smokeSystem);
}
void Wreckage::Reflect(engine::Reflector& r) {
    r("generateWreckage", generateWreckage);
    r("wreckedObject", wreckedObject);
}

// The containers must be set before Explode, which parents the spawned effects and shrapnel under
// them. Both are assigned anew here, whatever they held before.
void BoomBox::Start() {
    effectsContainer = Container("_EffectsContainer");
    shrapnelContainer = Container("_ShrapnelContainer");
    if (!shrapnel.shrapnelOrigin) shrapnel.shrapnelOrigin = &transform();
    Explode();
}

void BoomBox::Update() {
    if (TappedThis(gameObject())) Explode();
}

// Repeats the fallback from Start, so Explode still has a valid origin if the reference is empty
// when it is called.
engine::Transform& BoomBox::Origin() const {
    return shrapnel.shrapnelOrigin ? *shrapnel.shrapnelOrigin : transform();
}

// Gives a zero vector when the feature is off or has no transform, so the result can be added as a
// force without a further test. An upright transform with a strength of 300 gives (0, 300, 0).
engine::Vector3 BoomBox::DirectionPush() const {
    if (!forceDirection.useForceDirection || !forceDirection.directionTransform) return {};
    return forceDirection.directionTransform->up() * forceDirection.directionStrength;
}

void BoomBox::Explode() {
    const engine::Vector3 at = transform().position();
    const engine::Quaternion rotation = transform().rotation();
    const engine::Vector3 origin = Origin().position();
    engine::Transform* effects = effectsContainer ? &effectsContainer->transform() : nullptr;

    // Takes effect at the end of the frame: the steps below still run.
    if (destroyObject) engine::Destroy(&gameObject());

    // The sphere is searched before the wreck and shrapnel exist, so this explosion's own pieces
    // get only the forces given to them below.
    if (explosiveForce.addExplosiveForce) {
        // Once per collider in the sphere whose own object has a body (several colliders, several pushes).
        for (engine::Collider* c : engine::Physics::OverlapSphere(at, explosiveForce.explosionRadius))
            if (auto* body = c->GetComponent<engine::Rigidbody>())
                body->AddExplosionForce(explosiveForce.explosionPower, at, explosiveForce.explosionRadius, 3);
    }
    // This assigns and does not add: the latest explosion replaces whatever shake is still
    // running, and a `shakePower` of 0 ends it.
    if (explosiveForce.shakeTheCamera) CameraShaker::shake() = explosiveForce.shakePower;
    if (explosionParticles.generateParticles && explosionParticles.explosionEffect)
        engine::Instantiate(*explosionParticles.explosionEffect, origin, rotation, effects);
    if (lights.emitLight && lights.lightObject) engine::Instantiate(*lights.lightObject, origin, rotation, effects);
    // If the entry drawn from the list is an empty reference, this explosion is silent; no second
    // draw is made.
    if (explosionAudio.playExplosionAudio && engine::PlayerPrefs::GetInt(PlayerKeys::SoundBool) == 1)
        if (const auto* clip = Pick(explosionAudio.explosionSound); clip && *clip)
            engine::AudioSource::PlayClipAtPoint(*clip, origin);
    if (wreckage.generateWreckage && wreckage.wreckedObject) {
        // The wreck takes over the object's own position and rotation and is given no container as
        // parent.
        engine::GameObject* wreck = engine::Instantiate(*wreckage.wreckedObject, at, rotation);
        if (auto* body = wreck->GetComponent<engine::Rigidbody>()) {
            // The shrapnel loop further down overwrites these three values. Moving this block
            // after that loop would push the wreck with the current explosion's last draw instead
            // of the one left from before.
            body->AddForce({randomForceX, randomForceY, randomForceZ});
            if (forceDirection.useForceDirection) body->AddForce(DirectionPush());
        }
    }
    if (shrapnel.generateShrapnel) {
        // `shrapnelMax` is not reached: 3 and 6 give 3, 4 or 5 pieces. A count of 0 or less makes
        // none.
        const int n = engine::Random::Range(shrapnel.shrapnelMin, shrapnel.shrapnelMax);
        for (int i = 0; i < n; ++i) {
            const auto* tpl = Pick(shrapnel.shrapnelFragments);
            // An empty list ends the loop on its first pass. Drawing an empty entry also ends it,
            // so a list with gaps can yield fewer than `n` pieces.
            if (!tpl || !*tpl) break;
            engine::GameObject* piece = engine::Instantiate(**tpl, origin, RandomRotation());
            // The parent is set before the scale below, so the drawn scale is relative to the
            // container.
            if (shrapnelContainer) piece->transform().SetParent(&shrapnelContainer->transform(), true);
            // Drawn for every piece, even one without a body, and kept in members so that the last
            // draw remains for the next wreck. The default limits push up by 200 to 400 and
            // sideways by up to 200 either way.
            randomForceX = engine::Random::Range(shrapnelForce.minForce.x, shrapnelForce.maxForce.x);
            randomForceY = engine::Random::Range(shrapnelForce.minForce.y, shrapnelForce.maxForce.y);
            randomForceZ = engine::Random::Range(shrapnelForce.minForce.z, shrapnelForce.maxForce.z);
            auto* body = piece->GetComponent<engine::Rigidbody>();
            // One factor serves as both scale and mass, replacing the template's values instead of
            // multiplying them. A variation of 0.25 gives 0.75 to 1.25. A variation above 1 can
            // draw 0 or less; the piece then keeps its template's size and mass.
            if (shrapnel.randomizeScale) {
                const float s =
                    engine::Random::Range(1 - shrapnel.scaleVariation, 1 + shrapnel.scaleVariation);
                if (s > 0) {
                    piece->transform().SetLocalScale({s, s, s});
                    if (body) body->SetMass(s);
                }
            }
            // A `lifeSpan` of 0 leaves the pieces in the scene with no timed removal.
            if (shrapnel.lifeSpan > 0) engine::Destroy(piece, shrapnel.lifeSpan);
            if (body) {
                body->AddForce({randomForceX, randomForceY, randomForceZ});
                // The directed push comes on top of the random force, so pieces still scatter
                // around the chosen direction.
                if (forceDirection.useForceDirection) body->AddForce(DirectionPush());
            }
        }
    }
    if (smokeParticles.generateSmoke && smokeParticles.smokeSystem)
        engine::Instantiate(*smokeParticles.smokeSystem, at, rotation);
}

// Start reassigns both containers, so values set for them here do not last beyond it. The random
// force values do last, until a shrapnel piece is drawn.
void BoomBox::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("destroyObject", destroyObject);
    r("explosiveForce", explosiveForce);
    r("explosionAudio", explosionAudio);
    r("explosionParticles", explosionParticles);
    r("effectsContainer", effectsContainer);
    r("lights", lights);
    r("shrapnel", shrapnel);
    r("shrapnelContainer", shrapnelContainer);
    r("forceDirection", forceDirection);
    r("shrapnelForce", shrapnelForce);
    r("randomForceX", randomForceX);
    r("randomForceY", randomForceY);
    r("randomForceZ", randomForceZ);
    r("wreckage", wreckage);
    r("smokeParticles", smokeParticles);
}

// Makes Explode reachable through the method table under this string, which must stay in step with
// whatever looks it up.
void BoomBox::RegisterMethods(engine::MethodTable& m) { m.Add("Explode", &BoomBox::Explode); }

}  // namespace game
