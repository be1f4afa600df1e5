#include "gameplay/missions/MoveChar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kTurnDistance = 5;
// The fan, widest first, straight ahead last.
constexpr float kFan[] = {25, -25, 20, -20, 15, -15, 10, -10, 5, -5, 0};
constexpr const char* kBlockName = "pCube1";

// Squared distance from `p` to the box `b` (0 inside it).
float SqrDistance(const engine::Bounds& b, engine::Vector3 p) {
    const engine::Vector3 lo = b.min(), hi = b.max();
    const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
    const float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
    const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

void MoveChar::Start() {
    CanMove = true;
    CanMoveFront = true;
    CanMoveBack = false;
    StartingRotation = transform().eulerAngles().y;
    InitailYPos = transform().position().y;
    body_ = GetComponent<engine::Rigidbody>();
    blocks_.clear();
    for (engine::Component* c : engine::AllComponents())
        if (auto* col = engine::ObjectCast<engine::Collider>(c); col && col->gameObject().name() == kBlockName)
            blocks_.emplace_back(col);
}

bool MoveChar::BlockWithinReach(engine::Vector3 origin) const {
    const float reach = AmountOfLength * AmountOfLength;
    for (const auto& block : blocks_)
        if (block && block->enabled() && block->gameObject().activeInHierarchy() &&
            SqrDistance(block->bounds(), origin) <= reach)
            return true;
    return false;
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

bool MoveChar::RaySeesBlock(int ray, engine::Vector3 origin) const {
    const engine::Transform& t = transform();
    const engine::Vector3 dir = engine::Quaternion::AngleAxis(kFan[ray], t.up()) * t.forward();
    engine::RaycastHit hit;
    return engine::Physics::Raycast(origin, dir, hit, AmountOfLength, engine::Physics::DefaultRaycastLayers,
                                    engine::QueryTriggerInteraction::Ignore) &&
           hit.collider && hit.collider->gameObject().name() == kBlockName;
}

void MoveChar::FixedRaycasts() {
    const engine::Vector3 origin = transform().position() + engine::Vector3(0, 0.5f, 0);
    // No ray can end on a block farther away than a ray reaches: the fan is cast only while one is that near.
    if (!BlockWithinReach(origin)) {
        lastSeeing_ = -1;
        CanMove = true;
        return;
    }
    // Any ray of the fan that sees the block stops the mover, whichever it is: the ray that saw it last frame is
    // asked first, so a mover waiting at a block casts one ray a frame instead of the fan.
    if (lastSeeing_ >= 0 && RaySeesBlock(lastSeeing_, origin)) {
        CanMove = false;
        return;
    }
    for (int ray = 0; ray < static_cast<int>(std::size(kFan)); ++ray) {
        if (ray == lastSeeing_ || !RaySeesBlock(ray, origin)) continue;
        lastSeeing_ = ray;
        CanMove = false;
        return;
    }
    lastSeeing_ = -1;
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
