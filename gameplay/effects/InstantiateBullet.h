// InstantiateBullet: a projectile that flies straight along its forward axis at 20 units a second. When it
// strikes (a physical collision, not a trigger) an object tagged "CarObj", it sets that car smoking - a "Smoke"
// from the resources at the first contact point, riding on the car - re-tags the car "None", so a car is set
// smoking once and logic looking for "CarObj" no longer finds it, and removes itself. Anything else it strikes
// leaves it flying.
#pragma once

#include "engine/core/Component.h"

namespace game {

class InstantiateBullet : public engine::Behaviour {
    BT_OBJECT(InstantiateBullet, engine::Behaviour)
public:
    static constexpr float kSpeed = 20;

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
