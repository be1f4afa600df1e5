/*
 * Accumulates mouse movement into two angles and rebuilds the camera's whole pose from them each
 * frame, so other changes to its transform do not last while there is a target.
 */
#include "gameplay/effects/MouseorbitImproved.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace game {

void MouseorbitImproved::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("target", target);
    r("distance", distance);
    r("xSpeed", xSpeed);
    r("ySpeed", ySpeed);
    r("yMinLimit", yMinLimit);
    r("yMaxLimit", yMaxLimit);
    r("x", x);
    r("y", y);
}

void MouseorbitImproved::Start() {
    const engine::Vector3 e = transform().eulerAngles();
    // The names cross over: x holds yaw, the turn about the y axis, and y holds pitch.
    x = e.y;
    y = e.x;
    if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    lastMouse_ = engine::Input::mousePosition();
}

float MouseorbitImproved::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    // std::clamp needs ordered bounds; with reversed limits the upper one is raised to min, so the
    // result is min.
    return std::clamp(angle, min, std::max(min, max));
}

void MouseorbitImproved::LateUpdate() {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const engine::Vector3 moved = (mouse - lastMouse_) * kAxisPerPixel;
    // Stored before the target test, so movement made without a target does not arrive as a jump
    // later.
    lastMouse_ = mouse;
    if (!target) return;
    x += moved.x * xSpeed * distance * 0.02f;
    y -= moved.y * ySpeed * 0.02f;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    const engine::Quaternion rotation = engine::Quaternion::Euler(y, x, 0);
    transform().SetPositionAndRotation(target->position() + rotation * engine::Vector3(0, 0, -distance), rotation);
}

}  // namespace game
