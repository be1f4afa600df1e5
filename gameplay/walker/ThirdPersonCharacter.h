// ThirdPersonCharacter: the rigid-body walker of every playable character. On the ground the walk and run come
// from the animator's root motion (handed over in OnAnimatorMove); the walker adds a turn of its own, starts
// jumps with a fixed upward speed from the "Grounded" state only, and pulls harder while airborne (extra
// gravity). It also picks the camera: the follow camera on the ground, and in the air what the character's
// `airCamera` in content/characters.json says (the orbit camera, or the follow camera kept).
//
// Ground probe: a sphere of half the capsule radius cast down from (capsule radius + 0.1) above the feet, over
// `m_GroundCheckDistance`. The probe is 0.01 long while rising after a jump, so a jump always leaves the ground,
// and `m_OrigGroundCheckDistance` again once falling. The character's own colliders are skipped.
//
// The airborne pull is added as a continuous force, so its effect on the speed divides by the body's mass: the
// character prefabs weigh 70 and carry m_GravityMultiplier 71, which makes them fall at twice the gravity.
//
// `Move` is called once per physics step by ThirdPersonUserControl; its time step is the fixed step.
//
// Pushing: root motion sets the body's speed outright every frame, so whatever the character walks into gets
// shoved with no limit. A parked car (1.2 t, a dynamic body so that punches can push it) ran ahead of the
// walker at 3.7 m/s until it jammed and spun, and the spinning car swept the walker some 6 m back and
// sideways while the stick still pointed forward. So the walk drops the part of its speed that points into a
// dynamic body it touched in the last physics step: the character stops at the car (or a knocked-down enemy)
// and slides along it. Static and kinematic colliders stop it by themselves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>

namespace engine {
class Animator;
class CapsuleCollider;
class Collision;
class Rigidbody;
}  // namespace engine

namespace game {

class ThirdPersonCharacter : public engine::Behaviour {
    BT_OBJECT(ThirdPersonCharacter, engine::Behaviour)
public:
    float m_MovingTurnSpeed = 360;
    float m_StationaryTurnSpeed = 180;
    float m_JumpPower = 12;
    float m_GravityMultiplier = 2;
    float m_MoveSpeedMultiplier = 1;
    float m_AnimSpeedMultiplier = 1;
    float m_GroundCheckDistance = 0.1f;
    // What the ground probe may stand on: everything but the enemies (their bodies and hit boxes crowd round
    // the feet in a fight and are never ground).
    int groundMask_ = ~0;

    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CapsuleCollider> m_Capsule;
    bool m_IsGrounded = false;
    float m_OrigGroundCheckDistance = 0.1f;
    float m_TurnAmount = 0;
    float m_ForwardAmount = 0;
    engine::Vector3 m_GroundNormal = engine::Vector3::up();
    engine::Ref<engine::GameObject> MainCameraObj;

    // `move` in world axes (length above 1 is normalised).
    void Move(engine::Vector3 move, bool crouch, bool jump);

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnAnimatorMove() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void Reflect(engine::Reflector& r) override;

private:
    void CheckGroundStatus();
    void HandleGroundedMovement(bool crouch, bool jump);
    void HandleAirborneMovement();
    void UpdateAnimator(engine::Vector3 move);
    void ChooseCamera();
    // Notes the horizontal contact normals (pointing at the walker) of a dynamic body that touches it.
    void NoteDynamicContact(const engine::Collision& collision);
    // `v` without the part that points into the dynamic bodies noted in the last physics step.
    engine::Vector3 WithoutPushing(engine::Vector3 v) const;

    std::array<engine::Vector3, 8> pushNormals_{};
    int pushCount_ = 0;
};

}  // namespace game
