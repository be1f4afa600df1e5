// EnemyHealthReducer: shows one enemy's health as a filled bar: a UI image's fill amount, or for a bar over an
// enemy's head in the 3D world, the X scale of the bar's fill pivot. Once the enemy's controller is gone (2 s after
// its death) the bar keeps its last fill. A `StartingHealth` of 0 or below cannot be divided by: the bar then
// reads full while the enemy has health left and empty once it has none.
#pragma once

#include "engine/core/Component.h"

namespace game {

class EnemyHealthReducer : public engine::Behaviour {
    BT_OBJECT(EnemyHealthReducer, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> EnemyObj;
    engine::Ref<engine::GameObject> EnemyHealth;
    float StartingHealth = 100;
    float Temp = 100;

    void Reflect(engine::Reflector& r) override;
    void Update() override;
};

}  // namespace game
