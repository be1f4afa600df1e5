// Spinners: turn their own object about one of its own axes every frame (wheels, fans, pick-ups).
//   Rotate      about x, `Speed` degrees per second;
//   RotateTyre  about x, `Speed` degrees per frame, so it turns faster at a higher frame rate;
//   Rotatey     about y, `Speed` degrees per second.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Rotate : public engine::Behaviour {
    BT_OBJECT(Rotate, engine::Behaviour)
public:
    int Speed = 90;
    void Reflect(engine::Reflector& r) override;
    void Update() override;
};

class RotateTyre : public engine::Behaviour {
    BT_OBJECT(RotateTyre, engine::Behaviour)
public:
    float Speed = 5;
    void Reflect(engine::Reflector& r) override;
    void Update() override;
};

class Rotatey : public engine::Behaviour {
    BT_OBJECT(Rotatey, engine::Behaviour)
public:
    int Speed = 90;
    void Reflect(engine::Reflector& r) override;
    void Update() override;
};

}  // namespace game
