/*
 * Turns objects a little each frame, about x for Rotate and RotateTyre and about y for Rotatey.
 */
#include "gameplay/effects/Spinners.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void Rotate::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Speed", Speed);
}

void Rotate::Update() { transform().Rotate(engine::Vector3(engine::Time::deltaTime() * static_cast<float>(Speed), 0, 0)); }

void RotateTyre::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Speed", Speed);
}

// Speed is the angle per frame, with no frame time in it: 5 at 60 frames a second makes 300 a
// second.
void RotateTyre::Update() { transform().Rotate(engine::Vector3(Speed, 0, 0)); }

void Rotatey::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Speed", Speed);
}

void Rotatey::Update() { transform().Rotate(engine::Vector3(0, engine::Time::deltaTime() * static_cast<float>(Speed), 0)); }

}  // namespace game
