/*
 * One collision handler sorts the struck object by tag and name and reacts at once, leaving
 * freezes, retagging and its own removal to timed steps. The tests are separate ifs, so one hit
 * can match several. Enemies and trucks wait in first-in, first-out queues that the timed steps
 * empty, and the enemy queue also decides when the component may go. The explosion key is shared
 * through the prefs, so the first component to collide while it is 1 uses it up.
 */
#include "gameplay/missions/CarScriptForDertroyotherObj.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/enemies/EnemyBase.h"
#include "gameplay/player/PlayerKeys.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// As an impulse the push changes speed at once, divided by mass: 2 on a body of mass 1 adds 2
// units per second. A null body is skipped.
void Push(engine::Rigidbody* body, engine::Vector3 impulse) {
    if (body) body->AddForce(impulse, engine::ForceMode::Impulse);
}

}  // namespace

// Returning the existing component matters: two on one object would each handle the same collision
// and double its pushes and damage.
CarScriptForDertroyotherObj* CarScriptForDertroyotherObj::AddTo(engine::GameObject& go) {
    // One whose removal is under way (it goes at the end of the frame) does not count.
    for (auto* c : go.GetComponents<CarScriptForDertroyotherObj>())
        if (!c->destroyPending()) return c;
    return go.AddComponent<CarScriptForDertroyotherObj>();
}

// Clearing the key makes each arming good for one explosion, whether a collision or
// `CallExplosion` sets it off.
void CarScriptForDertroyotherObj::Explode() {
    PlayerPrefs::SetInt(PlayerKeys::HaveTheExplosion, 0);
    // An object without an "Explosion1" child only clears the key.
    if (engine::Transform* fx = transform().Find("Explosion1")) fx->gameObject().SetActive(true);
}

void CarScriptForDertroyotherObj::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject& other = collision.gameObject();
    // The facing of this object, not its direction of travel; the shoves below follow it.
    const engine::Vector3 forward = transform().forward();
    engine::Rigidbody* body = other.GetComponent<engine::Rigidbody>();

    if (PlayerPrefs::GetInt(PlayerKeys::HaveTheExplosion) == 1) Explode();

    // The count is tested because the decal is placed at the first contact point.
    if (other.CompareTag("Road") && collision.contactCount() > 0) {
        if (const auto crack = engine::Resources::Load<engine::GameObject>("RoadCrack")) {
            engine::GameObject* decal =
                engine::Instantiate(*crack, collision.contacts()[0].point, engine::Quaternion::identity());
            // Laid flat by a quarter turn about x and raised by 0.1, so a contact at height 0 puts
            // it at 0.1, clear of the road surface it would otherwise flicker against.
            decal->transform().SetEulerAngles({90, 0, 0});
            decal->transform().SetPosition(decal->transform().position() + engine::Vector3(0, 0.1f, 0));
        }
    }
    // The new tag makes the lamp liftable and also means a second hit no longer matches here. A
    // hydrant keeps its tag and is pushed at every hit.
    if (other.CompareTag("Lamp")) {
        if (!body) body = other.AddComponent<engine::Rigidbody>();
        other.SetTag("LiftableObj");
        Push(body, forward * 2);
    }
    if (other.CompareTag("Hidrant")) {
        if (!body) body = other.AddComponent<engine::Rigidbody>();
        Push(body, forward * 5);
    }
    if (other.CompareTag("CarObj") && body) {
        // A parked car rests frozen until struck, so this blow met it as a wall: set loose, it takes the share
        // of the blow that a free car of like weight would have taken (half), and is shoved aside.
        const bool parked = body->constraints() != engine::RigidbodyConstraints::None;
        body->SetConstraints(engine::RigidbodyConstraints::None);
        if (parked) Push(body, -collision.impulse() * 0.5f);
        Push(body, forward * 2);
    }
    // Queued even without a body, because emptying the queue is what lets this component be
    // removed. An enemy struck twice is queued twice and loses 200 health.
    if (other.name() == "Enemy") {
        TempForStorinCol = &other;
        felled_.emplace_back(&other);
        engine::Debug::Log("Hit");
        if (body) {
            Push(body, forward * 250);
            body->SetConstraints(engine::RigidbodyConstraints::None);
            body->SetIsKinematic(false);
            Push(body, -other.transform().forward() * 250);
        }
        if (auto* anim = other.GetComponent<engine::Animator>()) anim->CrossFade("FallDown1", 0.25f);
        if (auto* enemy = other.GetComponent<EnemyBase>()) enemy->HealthOfTheEnemy -= 100;
        Invoke(&CarScriptForDertroyotherObj::FreezeRigidBody, 0.5f);
    }
    if (other.name() == "Truck") {
        engine::Debug::Log("Hittt");
        TempForStorinCol1 = &other;
        trucks_.emplace_back(&other);
        Invoke(&CarScriptForDertroyotherObj::MAkeTagFalse, 0.2f);
    }
    // Contact with the player or a car does not start the removal, so the component stays ready
    // for a later impact.
    if (!other.CompareTag("Player") && !other.CompareTag("CarObj"))
        Invoke(&CarScriptForDertroyotherObj::MakeThisFalse, 1.0f);
}

// Each call handles the oldest entry, popped before it is checked so that a destroyed enemy cannot
// hold up the rest. Enemies felled at 0 s and 0.3 s are frozen at 0.5 s and 0.8 s; only the second
// call finds the queue empty and removes the component.
void CarScriptForDertroyotherObj::FreezeRigidBody() {
    if (felled_.empty()) return;
    const engine::Ref<engine::GameObject> enemy = felled_.front();
    felled_.pop_front();
    if (enemy) {
        if (auto* body = enemy->GetComponent<engine::Rigidbody>()) {
            body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
            body->SetIsKinematic(true);
        }
    }
    if (!felled_.empty()) return;  // another felled enemy still waits for its freeze
    TempForStorinCol = nullptr;
    engine::Destroy(this);
}

void CarScriptForDertroyotherObj::MAkeTagFalse() {
    if (trucks_.empty()) return;
    const engine::Ref<engine::GameObject> truck = trucks_.front();
    trucks_.pop_front();
    if (truck) truck->SetTag("None");
}

// Example: a lamp struck at 0 s and an enemy at 0.8 s. This step at 1 s finds the enemy waiting
// and returns, and `FreezeRigidBody` removes the component at 1.3 s.
void CarScriptForDertroyotherObj::MakeThisFalse() {
    // Removing the component would drop the freeze of an enemy felled within the last half second.
    if (!felled_.empty()) return;
    engine::Destroy(this);
}

void CarScriptForDertroyotherObj::CallExplosion() {
    if (PlayerPrefs::GetInt(PlayerKeys::HaveTheExplosion) != 1) return;
    engine::Debug::Log("Explode");
    Explode();
}

// The two queues are not listed here, only the handles to the last enemy and truck.
void CarScriptForDertroyotherObj::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("TempForStorinCol", TempForStorinCol);
    r("TempForStorinCol1", TempForStorinCol1);
}

void CarScriptForDertroyotherObj::RegisterMethods(engine::MethodTable& m) {
    m.Add("FreezeRigidBody", &CarScriptForDertroyotherObj::FreezeRigidBody);
    m.Add("MAkeTagFalse", &CarScriptForDertroyotherObj::MAkeTagFalse);
    m.Add("MakeThisFalse", &CarScriptForDertroyotherObj::MakeThisFalse);
    m.Add("CallExplosion", &CarScriptForDertroyotherObj::CallExplosion);
}

}  // namespace game
