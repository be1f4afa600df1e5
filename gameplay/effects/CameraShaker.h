// CameraShaker: jitters its object (the camera) while the class-wide strength `shake` is above 0. Each frame the
// strength drops by `shakeDecay` and the object is placed at `initialPosition` plus a random offset of
// (±1.4, ±1.2, ±1.2) × strength × 0.002, the strength used being the one after the drop; so a strength of 20
// with the default decay jitters ten frames and ends on `initialPosition`. `initialPosition` is re-captured from
// the current position every frame unless `keepInitialPosition`. Any code may set `shake` (an explosion sets it to
// its `shakePower`); every shaker starts with a short shake of 20.
//
// Decision: the jitter runs in LateUpdate, after the follow camera placed the camera for the frame (a camera
// lists its follow component first), so the follow does not wipe it out.
//
// Depends on engine/core.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class CameraShaker : public engine::Behaviour {
    BT_OBJECT(CameraShaker, engine::Behaviour)
public:
    // The class-wide strength, kept in the running game's state (each Engine starts still).
    static float& shake();
    engine::Vector3 initialPosition;
    bool keepInitialPosition = false;
    int shakeDecay = 2;
    bool isShaking = false;

    void Start() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace game
