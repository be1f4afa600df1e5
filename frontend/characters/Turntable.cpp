/*
 * Turns the object a little each frame in proportion to real time; at 30 degrees a second a full
 * circle takes 12 seconds.
 */
#include "frontend/characters/Turntable.h"

#include "engine/core/Time.h"

namespace game {

void Turntable::Update() {
    transform().Rotate(engine::Vector3::up(), DegreesPerSecond * engine::Time::unscaledDeltaTime(),
                       engine::Space::World);
}

void Turntable::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("DegreesPerSecond", DegreesPerSecond);
}

}  // namespace game
