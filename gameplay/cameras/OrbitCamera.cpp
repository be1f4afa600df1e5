/*
 * Keeps a smoothed pivot over the target and places the camera around it from yaw, pitch and
 * distance. OnEnable works backwards from the camera's present position to those three values, and
 * LateUpdate works forwards from them to a new pose, so the two must use the same angle
 * convention. The pivot and last mouse position carry over between frames.
 */
#include "gameplay/cameras/OrbitCamera.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace game {

using engine::Mathf;
using engine::Vector3;

// Searches by name only while the handle is empty, so a found target costs no further lookups.
bool OrbitCamera::FindTarget() {
    if (!target)
        if (engine::GameObject* go = engine::GameObject::Find(targetName)) target = &go->transform();
    return static_cast<bool>(target);
}

void OrbitCamera::OnEnable() {
    // Cleared first, so that if no target exists yet, the first LateUpdate that finds one snaps
    // the pivot to it instead of gliding from an old place.
    hasPivot_ = false;
    if (!FindTarget()) return;
    pivot_ = target->position() + Vector3::up() * pivotHeight;
    hasPivot_ = true;
    const Vector3 offset = transform().position() - pivot_;
    const float d = offset.magnitude();
    // A camera sitting on the pivot has no direction and would divide by zero below; the previous
    // angles and distance are kept.
    if (d < 1e-4f) return;
    distance = Mathf::Clamp(d, minDistance, maxDistance);
    // The offset points from pivot to camera, the opposite of the view direction, hence the half
    // turn. A camera at (0, 0, -3) from the pivot gives 180 + 180 = 360, wrapped to yaw 0.
    yaw = Mathf::Repeat(Mathf::Atan2(offset.x, offset.z) * Mathf::Rad2Deg + 180.0f, 360.0f);
    // The inner clamp guards against rounding that pushes the ratio past 1, where asin returns
    // NaN. An offset 1.5 up at distance 3 gives a pitch of 30.
    pitch = Mathf::Clamp(std::asin(Mathf::Clamp(offset.y / d, -1.0f, 1.0f)) * Mathf::Rad2Deg, minPitch, maxPitch);
}

void OrbitCamera::LateUpdate() {
    if (!FindTarget()) return;
    const Vector3 wanted = target->position() + Vector3::up() * pivotHeight;
    const float dt = engine::Time::deltaTime();
    if (!hasPivot_) {
        pivot_ = wanted;
        hasPivot_ = true;
    } else {
        // The exponential makes the smoothing independent of frame rate: sharpness 10 covers about
        // 18% of the gap in 0.02 s, the same as two frames of 0.01 s.
        pivot_ = Vector3::Lerp(pivot_, wanted, 1.0f - std::exp(-followSharpness * dt));
    }

    const Vector3 mouse = engine::Input::mousePosition();
    // The frame of the press itself is skipped, so movement made before the button went down does
    // not turn the camera.
    if (engine::Input::GetMouseButton(1) && !engine::Input::GetMouseButtonDown(1)) {
        yaw += (mouse.x - lastMouse_.x) * orbitSpeed;
        pitch = Mathf::Clamp(pitch - (mouse.y - lastMouse_.y) * orbitSpeed, minPitch, maxPitch);
    }
    lastMouse_ = mouse;

    const engine::Quaternion rot = engine::Quaternion::Euler(pitch, yaw, 0);
    const Vector3 back = rot * Vector3::back();
    // Shortened in a local, so the wanted distance survives and the camera moves back out once the
    // wall is gone. With 3 wanted, a hit at 1.4 gives 1.4, and a hit at 0.3 gives the minimum of
    // 0.6.
    float d = Mathf::Clamp(distance, minDistance, maxDistance);
    // Pull in in front of the first wall between the pivot and the camera. The pivot sits inside the target's
    // own capsule, which queries never hit; triggers are not walls.
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(pivot_, collisionRadius, back, hit, d, engine::Physics::DefaultRaycastLayers,
                                    engine::QueryTriggerInteraction::Ignore))
        d = Mathf::Max(minDistance, hit.distance);
    transform().SetPositionAndRotation(pivot_ + back * d, rot);
}

void OrbitCamera::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("targetName", targetName);
    r("target", target);
    r("pivotHeight", pivotHeight);
    r("distance", distance);
    r("minDistance", minDistance);
    r("maxDistance", maxDistance);
    r("minPitch", minPitch);
    r("maxPitch", maxPitch);
    r("followSharpness", followSharpness);
    r("orbitSpeed", orbitSpeed);
    r("collisionRadius", collisionRadius);
    r("yaw", yaw);
    r("pitch", pitch);
}

}  // namespace game
