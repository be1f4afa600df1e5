/*
 * Gathers input per rendered frame and turns it into one walker move per physics step. Update only
 * sets the jump latch, while FixedUpdate reads stick, keys and camera, calls Move and clears the
 * latch, so m_Jump is the one input carried from frame to step. Start looks up the camera and the
 * character; if either is absent, the later steps fall back to world axes or skip the Move call.
 */
#include "gameplay/walker/ThirdPersonUserControl.h"

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/input/NewTouch.h"
#include "gameplay/player/PlayerKeys.h"
#include "gameplay/walker/ThirdPersonCharacter.h"

namespace game {

using engine::Vector3;

void ThirdPersonUserControl::Start() {
    if (engine::GameObject* cam = engine::GameObject::FindWithTag("MainCamera"))
        m_Cam = &cam->transform();
    else
        engine::Debug::LogWarning(
            "Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", for "
            "camera-relative controls.");
    m_Character = GetComponent<ThirdPersonCharacter>();
}

void ThirdPersonUserControl::Update() {
    // Frames and physics steps do not run one to one. Testing the latch first keeps a later frame
    // with Space released from erasing a press that no step has used yet.
    if (!m_Jump) m_Jump = engine::Input::GetKey(engine::KeyCode::Space);
    if (engine::PlayerPrefs::GetInt(PlayerKeys::IsJump) == 1 && !m_Jump) {
        m_Jump = true;
        engine::PlayerPrefs::SetInt(PlayerKeys::IsJump, 0);
    }
}

void ThirdPersonUserControl::FixedUpdate() {
    float h = NewTouch::InputVector().x;
    float v = NewTouch::InputVector().z;
    // Desktop: the keyboard axes steer while the on-screen stick is idle.
    if (h == 0 && v == 0) {
        h = engine::Input::GetAxis("Horizontal");
        v = engine::Input::GetAxis("Vertical");
    }
    const bool crouch = engine::Input::GetKey(engine::KeyCode::C);
    if (m_Cam) {
        // Dropping y shortens the vector, so it is normalised afterwards: a forward of (0, -0.6,
        // 0.8) becomes (0, 0, 0.8), then (0, 0, 1).
        m_CamForward = Vector3::Scale(m_Cam->forward(), Vector3(1, 0, 1)).normalized();
        m_Move = m_CamForward * v + m_Cam->right() * h;
    } else {
        m_Move = Vector3::forward() * v + Vector3::right() * h;
    }
    if (m_Character) m_Character->Move(m_Move, crouch, m_Jump);
    m_Jump = false;
}

}  // namespace game
