/*
 * Closes in on the pose of another object in Update, and stays put while no goal is set.
 */
#include "gameplay/cameras/MoveCamera.h"

#include "engine/core/Time.h"

namespace game {

void MoveCamera::Update() {
    if (!PosToMove) return;
    const float dt = engine::Time::deltaTime();
    const engine::Transform& goal = PosToMove->transform();
    // Covers a share of the remaining gap, so the glide slows as it nears the goal: at 0.02 s and
    // speed 1 it takes 2% of what is left. The rotation instead turns at a steady rate, 1.8
    // degrees in that frame at 90.
    transform().SetPosition(engine::Vector3::Lerp(transform().position(), goal.position(), dt * speedToMove));
    transform().SetRotation(
        engine::Quaternion::RotateTowards(transform().rotation(), goal.rotation(), dt * RotateSpeed));
}

void MoveCamera::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("PosToMove", PosToMove);
    r("speedToMove", speedToMove);
    r("RotateSpeed", RotateSpeed);
}

}  // namespace game
