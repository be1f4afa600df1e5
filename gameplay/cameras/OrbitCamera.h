// OrbitCamera: a third-person orbit camera with a collision-aware distance. It circles a pivot above its target
// (the scene object named "Player", looked up again whenever the handle is empty) at `yaw`/`pitch` degrees and
// `distance`, and pulls in when level geometry lies between the pivot and the camera so the target stays in
// view. The pivot is followed with exponential smoothing, so a jump arc reads smoothly.
//
// When switched on it takes its angles and distance from where the camera already is, so handing over from the
// follow camera does not jump; while on, holding the right mouse button and moving the mouse orbits it.
//
// Generic: it knows nothing of the game beyond the target's name; the walker switches it on and off. It lives
// with the game's cameras rather than in engine/render because its collision-aware distance needs physics
// queries, which the render module does not link.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace game {

class OrbitCamera : public engine::Behaviour {
    BT_OBJECT(OrbitCamera, engine::Behaviour)
public:
    std::string targetName = "Player";
    engine::Ref<engine::Transform> target;
    float pivotHeight = 1.0f;      // pivot above the target's origin
    float distance = 3.0f;         // wanted distance from the pivot
    float minDistance = 0.6f;      // never closer than this, even against a wall
    float maxDistance = 8.0f;
    float minPitch = -10.0f, maxPitch = 70.0f;
    float followSharpness = 10.0f;  // 1/s: how fast the pivot catches up with the target
    float orbitSpeed = 0.25f;       // degrees per pixel of mouse movement
    float collisionRadius = 0.2f;   // the camera's clearance from walls
    float yaw = 0, pitch = 20;

    void OnEnable() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    bool FindTarget();
    engine::Vector3 pivot_;
    engine::Vector3 lastMouse_;
    bool hasPivot_ = false;
};

}  // namespace game
