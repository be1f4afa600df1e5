#include "gameplay/effects/InstCar.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace game {

void InstCar::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Car1", Car1);
    r("Car2", Car2);
    r("Car3", Car3);
    r("InstTime", InstTime);
    r("RandomNumber", RandomNumber);
}

void InstCar::RegisterMethods(engine::MethodTable& m) { m.Add("InstantiateCar", &InstCar::InstantiateCar); }

void InstCar::Start() {
    // A period under a second would flood the street with clones (0 would repeat every tick of the clock).
    int period = InstTime;
    if (period < 1) {
        engine::Debug::LogWarning("InstCar on '{}': InstTime {} is too short; spawning every second", name(),
                                  InstTime);
        period = 1;
    }
    InvokeRepeating(&InstCar::InstantiateCar, 1, static_cast<float>(period));
}

void InstCar::InstantiateCar() {
    RandomNumber = engine::Random::Range(0, 3);
    const engine::Ref<engine::GameObject>& car = RandomNumber == 0 ? Car1 : RandomNumber == 1 ? Car2 : Car3;
    if (!car) return;  // that template is gone (destroyed in play): this turn spawns nothing
    engine::Instantiate(*car, car->transform().position(), car->transform().rotation());
}

}  // namespace game
