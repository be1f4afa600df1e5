// MoveChar: shuttles its object (a car) back and forth between `MoveToBackPos` and `MoveToPos` at `SpeedToMove`,
// at the height it started at, facing the way it goes (its starting heading towards the far end, turned by 180°
// towards the near end). It turns round within 5 units of an end. Every frame it casts a fan of eleven rays of
// `AmountOfLength` ahead from half a unit above its position; while the nearest hit of any of them is an object
// named "pCube1" it stands still, and it drives on as soon as the way is clear. It never steers round anything.
// A lift switches it off.
//
// Decisions: the rays pass through triggers (zones and checkers are invisible and would hide the block). The
// fan is cast only while a block's collider lies within a ray's length, so a mover far from every block costs
// no ray casts; the blocks are those of the level as loaded (gathered at start).
//
// Depends on engine/core and engine/physics.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Collider;
class Rigidbody;
}

namespace game {

class MoveChar : public engine::Behaviour {
    BT_OBJECT(MoveChar, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> MoveToPos, MoveToBackPos;
    float SpeedToMove = 5;
    float AmountOfLength = 8;
    bool CanMoveFront = true;
    bool CanMoveBack = false;
    float StartingRotation = 0;
    float InitailYPos = 0;
    bool CanMove = true;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    // The ray fan: `CanMove` false while a ray sees "pCube1" first, true otherwise.
    void FixedRaycasts();
    void MakeCanMoveTrue();

private:
    void StepToward(const engine::GameObject& target, float heading);
    // True while the collider of an object named "pCube1" lies within a ray's length of `origin`.
    bool BlockWithinReach(engine::Vector3 origin) const;
    // True when ray `ray` of the fan (an index into it) has a block as its nearest hit.
    bool RaySeesBlock(int ray, engine::Vector3 origin) const;
    engine::Ref<engine::Rigidbody> body_;
    // The colliders of the objects named "pCube1", gathered when the mover starts (road blocks are part of the
    // level as it is loaded).
    std::vector<engine::Ref<engine::Collider>> blocks_;
    int lastSeeing_ = -1;  // the ray that saw a block in the last fan, -1 for none
};

}  // namespace game
