// Enemy activation zones: `MakeEnemyActive` wakes a group of enemies as chasers when the player walks in (run by
// the player's contact handler for a collider tagged "ActiveEnemy"; the zone then switches its box collider
// off, so it fires once). `MakeEnemyInActive` turns a group back into guards on every entry of a collider tagged
// "Player"; enemies whose controller is already gone are skipped.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace game {

class MakeEnemyActive : public engine::Behaviour {
    BT_OBJECT(MakeEnemyActive, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> EnemyObjs;
    void Reflect(engine::Reflector& r) override;
    // Switches every listed enemy on as a chaser, then the zone's box collider off.
    void Activate();
};

class MakeEnemyInActive : public engine::Behaviour {
    BT_OBJECT(MakeEnemyInActive, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> EnemyObjs;
    void Reflect(engine::Reflector& r) override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
