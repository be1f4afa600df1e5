// InstCar: clones one of three template cars, chosen at random, 1 s after its object starts and then every
// `InstTime` seconds, at that car's own current position and rotation (a template car that was moved or thrown
// spawns where it now is). What it makes stays: nothing here removes a clone.
#pragma once

#include "engine/core/Component.h"

namespace game {

class InstCar : public engine::Behaviour {
    BT_OBJECT(InstCar, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> Car1, Car2, Car3;
    int InstTime = 5;
    // The last choice: 0, 1 or 2 for Car1, Car2 or Car3.
    int RandomNumber = 0;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void Start() override;
    void InstantiateCar();
};

}  // namespace game
