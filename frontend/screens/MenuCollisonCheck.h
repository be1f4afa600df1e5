// MenuCollisonCheck: plays the menu's hit sound each time a collider of an object named exactly
// "SoundChecker" enters this object's trigger; other colliders, and leaving the trigger, do nothing.
#pragma once

#include "engine/core/Component.h"

namespace game {

class MenuCollisonCheck : public engine::Behaviour {
    BT_OBJECT(MenuCollisonCheck, engine::Behaviour)
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
