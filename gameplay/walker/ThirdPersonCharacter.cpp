/*
 * Moves a character by combining animator root motion with a rigid body. Move handles a step's
 * input: it probes the ground, turns the character, then jumps or adds gravity, and feeds the
 * animator. OnAnimatorMove turns the resulting root motion into body speed, less what would push
 * into the contacts gathered since FixedUpdate. m_IsGrounded links these paths and also decides
 * the camera in Update.
 */
#include "gameplay/walker/ThirdPersonCharacter.h"

#include "engine/data/LayerMask.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/cameras/OrbitCamera.h"
#include "gameplay/cameras/SmoothFollow.h"
#include "gameplay/player/PlayerKeys.h"
#include "gameplay/player/CharacterTable.h"

namespace game {

using engine::Vector3;

void ThirdPersonCharacter::Start() {
    MainCameraObj = engine::GameObject::Find("Main Camera");
    m_Animator = GetComponent<engine::Animator>();
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    m_Capsule = GetComponent<engine::CapsuleCollider>();
    groundMask_ = engine::Physics::DefaultRaycastLayers & ~engine::LayerMask::GetMask("Enemy");
    // The walker alone turns the character.
    if (m_Rigidbody) m_Rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    // Must be taken before the first Move, because jumping and falling overwrite
    // m_GroundCheckDistance and the falling probe is restored from this copy.
    m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

void ThirdPersonCharacter::Move(Vector3 move, bool crouch, bool jump) {
    if (move.magnitude() > 1) move.Normalize();
    move = transform().InverseTransformDirection(move);
    // Comes before the projection and the grounded branch, since both use the normal and flag it
    // refreshes.
    CheckGroundStatus();
    move = Vector3::ProjectOnPlane(move, m_GroundNormal);
    // An angle in radians, 0 straight ahead. With the default speeds, local input (0.707, 0,
    // 0.707) gives 0.785 and a turn speed of about 307, so a 0.02 s step turns the character by
    // about 4.8 degrees.
    m_TurnAmount = engine::Mathf::Atan2(move.x, move.z);
    m_ForwardAmount = move.z;

    // Extra turn on top of the animation's own, faster when standing; the product is taken as degrees.
    const float turnSpeed =
        engine::Mathf::Lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount);
    transform().Rotate(Vector3(0, m_TurnAmount * turnSpeed * engine::Time::deltaTime(), 0));

    if (m_IsGrounded)
        HandleGroundedMovement(crouch, jump);
    else
        HandleAirborneMovement();
    // Runs last so that a jump started in this call already reaches the animator as off the
    // ground.
    UpdateAnimator(move);
}

void ThirdPersonCharacter::CheckGroundStatus() {
    const float radius = m_Capsule ? m_Capsule->radius() : 0.5f;
    // The sphere's lowest point starts half a radius plus 0.1 above the transform's position, so
    // on flat ground the cast must be longer than that to touch: over 0.25 for a radius of 0.3.
    const Vector3 origin = transform().position() + Vector3::up() * (radius + 0.1f);
    engine::RaycastHit hit;
    // The cast starts inside the character's own capsule, which queries never hit; triggers are not ground.
    if (engine::Physics::SphereCast(origin, radius * 0.5f, Vector3::down(), hit, m_GroundCheckDistance,
                                    groundMask_, engine::QueryTriggerInteraction::Ignore)) {
        m_GroundNormal = hit.normal;
        m_IsGrounded = true;
        if (m_Animator) m_Animator->applyRootMotion = true;
    } else {
        m_IsGrounded = false;
        // With no ground found, the upward normal keeps the next projection level instead of
        // following the last slope.
        m_GroundNormal = Vector3::up();
        if (m_Animator) m_Animator->applyRootMotion = false;
    }
}

void ThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
    if (!jump || crouch || !m_Animator || !m_Rigidbody) return;
    if (!m_Animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded")) return;
    const Vector3 v = m_Rigidbody->velocity();
    // The upward speed is set, not added, so the jump does not depend on the vertical speed before
    // it.
    m_Rigidbody->SetVelocity(Vector3(v.x, m_JumpPower, v.z * 2));
    // Clearing the flag and root motion at once keeps OnAnimatorMove from replacing the jump's
    // speed with the walk's.
    m_IsGrounded = false;
    m_Animator->applyRootMotion = false;
    // Shortens the next Move's probe, which runs before HandleAirborneMovement gets to set its own
    // length.
    m_GroundCheckDistance = 0.1f;
}

void ThirdPersonCharacter::HandleAirborneMovement() {
    if (!m_Rigidbody) return;
    const Vector3 g = engine::Physics::gravity();
    // A continuous force, so its effect on the speed is divided by the body's mass.
    m_Rigidbody->AddForce(g * m_GravityMultiplier - g);
    // While the body rises the probe stays tiny, so the ground just left is not found again; once
    // it falls the full length returns to catch the landing.
    m_GroundCheckDistance = m_Rigidbody->velocity().y < 0 ? m_OrigGroundCheckDistance : 0.01f;
}

void ThirdPersonCharacter::UpdateAnimator(Vector3 move) {
    if (!m_Animator) return;
    const float dt = engine::Time::deltaTime();
    m_Animator->SetFloat("Forward", m_ForwardAmount, 0.1f, dt);
    m_Animator->SetFloat("Turn", m_TurnAmount, 0.1f, dt);
    m_Animator->SetBool("Crouch", false);
    m_Animator->SetBool("OnGround", m_IsGrounded);
    // Written in the air only, so after landing "Jump" keeps its last airborne value.
    if (!m_IsGrounded && m_Rigidbody) m_Animator->SetFloat("Jump", m_Rigidbody->velocity().y);
    m_Animator->speed = m_IsGrounded && move.magnitude() > 0 ? m_AnimSpeedMultiplier : 1.0f;
}

void ThirdPersonCharacter::OnAnimatorMove() {
    const float dt = engine::Time::deltaTime();
    // Airborne speed belongs to the jump and gravity. The time check also guards the division
    // below when no time has passed.
    if (!m_IsGrounded || dt <= 0 || !m_Animator || !m_Rigidbody) return;
    Vector3 v = WithoutPushing(m_Animator->deltaPosition() * m_MoveSpeedMultiplier / dt);
    // Root motion steers only the horizontal speed; the body's own vertical speed is kept so that
    // gravity still acts.
    v.y = m_Rigidbody->velocity().y;
    m_Rigidbody->SetVelocity(v);
}

// Contacts are reported after each physics step; the list holds the last step's, also through frames that run
// no step.
void ThirdPersonCharacter::FixedUpdate() { pushCount_ = 0; }

// Both events are needed: the list is emptied every physics step, and a lasting contact is
// reported as Enter only once.
void ThirdPersonCharacter::OnCollisionEnter(const engine::Collision& collision) { NoteDynamicContact(collision); }
void ThirdPersonCharacter::OnCollisionStay(const engine::Collision& collision) { NoteDynamicContact(collision); }

void ThirdPersonCharacter::NoteDynamicContact(const engine::Collision& collision) {
    const engine::Rigidbody* other = collision.rigidbody();
    if (!other || other->isKinematic()) return;
    for (const engine::ContactPoint& c : collision.contacts()) {
        Vector3 n(c.normal.x, 0, c.normal.z);
        if (n.sqrMagnitude() < 1e-4f) continue;  // standing on it, or under it: not in the way
        // The array holds 8 normals; further contacts in the same step are dropped.
        if (pushCount_ == static_cast<int>(pushNormals_.size())) return;
        pushNormals_[static_cast<size_t>(pushCount_++)] = n.normalized();
    }
}

Vector3 ThirdPersonCharacter::WithoutPushing(Vector3 v) const {
    for (int i = 0; i < pushCount_; ++i) {
        const Vector3& n = pushNormals_[static_cast<size_t>(i)];
        const float into = Vector3::Dot(v, n);
        // A negative dot product means moving into the body. With v (1, 0, 3) and n (0, 0, -1),
        // `into` is -3 and v becomes (1, 0, 0): the sideways part survives. The normals are level,
        // so v.y is untouched.
        if (into < 0) v -= n * into;
    }
    return v;
}

void ThirdPersonCharacter::Update() { ChooseCamera(); }

void ThirdPersonCharacter::ChooseCamera() {
    if (!MainCameraObj) return;
    auto* orbit = MainCameraObj->GetComponent<OrbitCamera>();
    auto* follow = MainCameraObj->GetComponent<SmoothFollow>();
    if (m_IsGrounded) {
        if (orbit) orbit->SetEnabled(false);
        if (follow) follow->SetEnabled(true);
        return;
    }
    // With no selected character, or one without the orbit setting, the cameras stay as they were
    // on the ground.
    const CharacterFacts* c = CharacterTable::Selected();
    if (c && c->airCamera == CharacterFacts::AirCamera::Orbit) {
        if (orbit) orbit->SetEnabled(true);
        if (follow) follow->SetEnabled(false);
    }
}

// Lists the tuning values only; the ground mask and the saved probe length are worked out in
// Start.
void ThirdPersonCharacter::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("m_MovingTurnSpeed", m_MovingTurnSpeed);
    r("m_StationaryTurnSpeed", m_StationaryTurnSpeed);
    r("m_JumpPower", m_JumpPower);
    r("m_GravityMultiplier", m_GravityMultiplier);
    r("m_MoveSpeedMultiplier", m_MoveSpeedMultiplier);
    r("m_AnimSpeedMultiplier", m_AnimSpeedMultiplier);
    r("m_GroundCheckDistance", m_GroundCheckDistance);
}

}  // namespace game
