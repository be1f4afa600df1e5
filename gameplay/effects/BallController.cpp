/*
 * Steers a Rigidbody with forces, split between two callbacks. Update reads key releases and turns
 * the heading in quarter turns, while FixedUpdate applies the movement and jump forces. The
 * optional parent transform follows the ball's position and holds the heading that movement is
 * measured against.
 */
#include "gameplay/effects/BallController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void BallController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("speed", speed);
    r("jumpStrength", jumpStrength);
    r("parent", parent);
    r("layerMask", layerMask);
}

void BallController::Start() {
    inputJump = false;
    movement = engine::Vector3::zero();
    grounded = false;
    rb = GetComponent<engine::Rigidbody>();
    forwardVector = transform().forward();
    if (parent) parent->SetRotation(engine::Quaternion::LookRotation(forwardVector));
}

void BallController::Update() {
    // Only the position is copied, so the ball's rolling does not turn the parent.
    if (parent) parent->SetPosition(transform().position());
    // A release shows for a single frame, and several frames may pass between physics steps; the
    // flag holds it until FixedUpdate.
    if (engine::Input::GetKeyUp(engine::KeyCode::Space)) inputJump = true;
    const bool left = engine::Input::GetKeyUp(engine::KeyCode::Q), right = engine::Input::GetKeyUp(engine::KeyCode::E);
    if (left || right) {
        // Q turns left and E right: from (0, 0, 1), E gives (1, 0, 0). If both are released in one
        // frame, Q wins.
        forwardVector = engine::Quaternion::AngleAxis(left ? -90.0f : 90.0f, engine::Vector3::up()) * forwardVector;
        if (parent) parent->SetRotation(engine::Quaternion::LookRotation(forwardVector));
    }
}

void BallController::FixedUpdate() {
    if (!rb) return;
    // Without a parent the input acts along the world axes, whatever the turns made.
    const engine::Quaternion heading = parent ? parent->rotation() : engine::Quaternion::identity();
    movement = heading * engine::Vector3(engine::Input::GetAxis("Horizontal"), 0, engine::Input::GetAxis("Vertical"));
    rb->AddForce(movement * speed);
    grounded = engine::Physics::Raycast(transform().position(), engine::Vector3::down(), 0.6f, layerMask);
    if (inputJump && grounded) rb->AddForce(engine::Vector3::up() * jumpStrength);
    // Cleared even when no jump happened, so a press in the air is dropped rather than saved for
    // landing.
    inputJump = false;
}

}  // namespace game
