// MouseorbitImproved: a development orbit camera. After every frame's updates it turns about `target` by the
// mouse's movement - yaw by the horizontal movement times xSpeed x distance x 0.02, pitch against the vertical
// movement times ySpeed x 0.02, pitch wrapped once into -360..360 and clamped to [yMinLimit, yMaxLimit] - and
// stands `distance` behind the target along its view. A Rigidbody on the object gets its rotation frozen.
//
// The mouse axes are the pointer's movement since the previous frame, a tenth of a unit per pixel (the settings
// define no mouse axes; the game itself steers with the stick).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class MouseorbitImproved : public engine::Behaviour {
    BT_OBJECT(MouseorbitImproved, engine::Behaviour)
public:
    static constexpr float kAxisPerPixel = 0.1f;

    engine::Ref<engine::Transform> target;
    float distance = 5;
    float xSpeed = 120;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float x = 0, y = 0;

    void Reflect(engine::Reflector& r) override;
    void Start() override;
    void LateUpdate() override;
    // Wraps `angle` once into -360..360 and clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);

private:
    engine::Vector3 lastMouse_;
};

}  // namespace game
