// MoveChar: shuttles its object (a car) back and forth between `MoveToBackPos` and `MoveToPos` at `SpeedToMove`,
// at the height it started at, facing the way it goes (its starting heading towards the far end, turned by 180°
// towards the near end). It turns round within 5 units of an end. Every frame it casts a fan of eleven rays of
// `AmountOfLength` ahead from half a unit above its position; while the nearest hit of any of them is an object
// named "pCube1" it stands still, and it drives on as soon as the way is clear. It never steers round anything.
// A lift switches it off.
//
// Decision: the rays pass through triggers (zones and checkers are invisible and would hide the block).
//
// Depends on engine/core and engine/physics.
#pragma once

#include "engine/core/Component.h"

namespace engine {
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
    engine::Ref<engine::Rigidbody> body_;
};

}  // namespace game
