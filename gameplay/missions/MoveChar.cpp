#include "gameplay/missions/MoveChar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {

constexpr float kTurnDistance = 5;
// The fan, widest first, straight ahead last.
constexpr float kFan[] = {25, -25, 20, -20, 15, -15, 10, -10, 5, -5, 0};

}  // namespace

void MoveChar::Start() {
    CanMove = true;
    CanMoveFront = true;
    CanMoveBack = false;
    StartingRotation = transform().eulerAngles().y;
    InitailYPos = transform().position().y;
    body_ = GetComponent<engine::Rigidbody>();
}

void MoveChar::StepToward(const engine::GameObject& target, float heading) {
    engine::Transform& t = transform();
    const engine::Vector3 tilt = t.eulerAngles();
    t.SetEulerAngles({tilt.x, heading, tilt.z});
    engine::Vector3 p = engine::Vector3::MoveTowards(t.position(), target.transform().position(),
                                                     SpeedToMove * engine::Time::deltaTime());
    p.y = InitailYPos;
    t.SetPosition(p);
    // The mover carries its object: a dynamic body on it must not gather speed (gravity, pushes) while it is
    // placed every frame, or it would shoot off with all of it once the mover stops.
    if (body_ && !body_->isKinematic()) {
        body_->SetVelocity({});
        body_->SetAngularVelocity({});
    }
}

void MoveChar::Update() {
    if (CanMove) {
        if (CanMoveFront && MoveToPos) StepToward(*MoveToPos, StartingRotation);
        const engine::Vector3 at = transform().position();
        if (MoveToPos && CanMoveFront && engine::Vector3::Distance(at, MoveToPos->transform().position()) < kTurnDistance) {
            CanMoveFront = false;
            CanMoveBack = true;
        }
        if (MoveToBackPos) {
            if (engine::Vector3::Distance(transform().position(), MoveToBackPos->transform().position()) <
                kTurnDistance) {
                if (CanMoveBack) {
                    CanMoveFront = true;
                    CanMoveBack = false;
                }
            } else if (CanMoveBack) {
                StepToward(*MoveToBackPos, StartingRotation + 180);
            }
        }
    }
    FixedRaycasts();
}

void MoveChar::FixedRaycasts() {
    const engine::Transform& t = transform();
    const engine::Vector3 origin = t.position() + engine::Vector3(0, 0.5f, 0);
    const engine::Vector3 forward = t.forward();
    const engine::Vector3 up = t.up();
    for (float angle : kFan) {
        engine::RaycastHit hit;
        const engine::Vector3 dir = engine::Quaternion::AngleAxis(angle, up) * forward;
        if (engine::Physics::Raycast(origin, dir, hit, AmountOfLength, engine::Physics::DefaultRaycastLayers,
                                     engine::QueryTriggerInteraction::Ignore) &&
            hit.collider && hit.collider->gameObject().name() == "pCube1") {
            CanMove = false;
            return;
        }
    }
    CanMove = true;
}

void MoveChar::MakeCanMoveTrue() { CanMove = true; }

void MoveChar::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("MoveToPos", MoveToPos);
    r("MoveToBackPos", MoveToBackPos);
    r("SpeedToMove", SpeedToMove);
    r("AmountOfLength", AmountOfLength);
    r("CanMoveFront", CanMoveFront);
    r("CanMoveBack", CanMoveBack);
    r("StartingRotation", StartingRotation);
    r("InitailYPos", InitailYPos);
    r("CanMove", CanMove);
}

void MoveChar::RegisterMethods(engine::MethodTable& m) {
    m.Add("FixedRaycasts", &MoveChar::FixedRaycasts);
    m.Add("MakeCanMoveTrue", &MoveChar::MakeCanMoveTrue);
}

}  // namespace game
