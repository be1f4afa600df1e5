// AddForce: a one-shot launch - when its object starts, pushes the object's own Rigidbody along its forward axis
// with 500 as an acceleration (so the same launch whatever the mass), for one physics step.
#pragma once

#include "engine/core/Component.h"

namespace game {

class AddForce : public engine::Behaviour {
    BT_OBJECT(AddForce, engine::Behaviour)
public:
    static constexpr float kPush = 500;

    void Start() override;
};

}  // namespace game
