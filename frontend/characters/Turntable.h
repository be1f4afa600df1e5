// Turntable: turns its object slowly about the world up axis, so a character shown on a selection or
// customisation screen is seen from every side. Runs on unscaled time (it is decoration, not game state).
#pragma once

#include "engine/core/Component.h"

namespace game {

class Turntable : public engine::Behaviour {
    BT_OBJECT(Turntable, engine::Behaviour)
  public:
    float DegreesPerSecond = 30;

    void Update() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace game
