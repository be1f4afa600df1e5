// MoveCamera: glides its object towards the pose of `PosToMove`: the position by a frame-time lerp, the rotation
// by at most frame time x `RotateSpeed` degrees per frame. Runs in Update.
#pragma once

#include "engine/core/Component.h"

namespace game {

class MoveCamera : public engine::Behaviour {
    BT_OBJECT(MoveCamera, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> PosToMove;
    float speedToMove = 1;
    float RotateSpeed = 90;

    void Update() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace game
