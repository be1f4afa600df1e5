/*
 * Turns elapsed time into a position on the line between the two patrol points each physics step,
 * and passes it with a rate-limited turn to the rigidbody or, without one, to the transform.
 * Before moving, the step reads the hit count from CountForTruckHit: the first hit shows the
 * smoke, and reaching the target's figure calls GoDown, whose flag makes later steps return at
 * once.
 */
#include "gameplay/missions/HelicopterFlight.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/missions/CountForTruckHit.h"

#include <cmath>

namespace game {

void HelicopterFlight::Start() {
    body_ = GetComponent<engine::Rigidbody>();
    travelled_ = 0;
    clock_ = 0;
    downed_ = false;
    if (DamageSmoke) DamageSmoke->SetActive(false);
}

void HelicopterFlight::GoDown() {
    downed_ = true;
    for (auto* c : gameObject().GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
}

void HelicopterFlight::FixedUpdate() {
    if (downed_) return;
    const int hits = CountForTruckHit::NoOfHits();
    if (hits > 0 && DamageSmoke && !DamageSmoke->activeSelf()) DamageSmoke->SetActive(true);
    if (Target && hits >= Target->MaxCountForLevelCom) {
        GoDown();
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    clock_ += dt;
    const engine::Vector3 span = PointB - PointA;
    const float length = span.magnitude();
    engine::Vector3 heading = transform().forward();
    engine::Vector3 at = PointA;
    // Guards the divisions by length: when both ends coincide, it hovers at PointA and keeps its
    // present heading.
    if (length > 0.01f) {
        // There and back: 0 .. length flies A to B, length .. 2 length flies B to A.
        travelled_ = std::fmod(travelled_ + Speed * dt, 2 * length);
        // With length 40 and travelled_ 50 it is on the way back, along is 30, three quarters of
        // the way from A to B.
        const bool back = travelled_ > length;
        const float along = back ? 2 * length - travelled_ : travelled_;
        at = PointA + span * (along / length);
        heading = (back ? -span : span) / length;
    }
    // The position is rebuilt from the patrol line each step, so the bob never adds up.
    at.y += std::sin(clock_ * 1.7f) * Bob;
    // The nose swings round at the ends of the patrol instead of snapping.
    const engine::Quaternion want = engine::Quaternion::LookRotation(heading);
    const engine::Quaternion turned = engine::Quaternion::RotateTowards(transform().rotation(), want, TurnSpeed * dt);
    if (body_) {
        body_->MovePosition(at);
        body_->MoveRotation(turned);
    } else {
        transform().SetPosition(at);
        transform().SetRotation(turned);
    }
}

void HelicopterFlight::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("PointA", PointA);
    r("PointB", PointB);
    r("Speed", Speed);
    r("Bob", Bob);
    r("TurnSpeed", TurnSpeed);
    r("DamageSmoke", DamageSmoke);
    r("Target", Target);
}

}  // namespace game
