// ThirdPersonUserControl: turns the movement stick and the jump request into a camera-relative move for the
// walker, once per physics step.
//
// - Jump latch (every frame): takes the Space key while clear, then the HUD's one-shot "IsJump" request
//   (consuming it). A latched jump is used or lost in the very next physics step; a request that arrives while
//   the latch is set stays in "IsJump" for a later frame.
// - Move (every physics step): h, v from NewTouch::InputVector. On the desktop, while the stick is idle, the
//   named axes "Horizontal" and "Vertical" (WASD and the arrows) steer instead, so keyboard and stick both work
//   at the window. The camera's forward is flattened and normalised, so a camera looking down at the character
//   still moves it at full speed along the ground. Without a main camera the world axes are used.
// - Crouch is the C key (held); the walker only uses it to refuse a jump.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ThirdPersonCharacter;

class ThirdPersonUserControl : public engine::Behaviour {
    BT_OBJECT(ThirdPersonUserControl, engine::Behaviour)
public:
    engine::Ref<ThirdPersonCharacter> m_Character;
    engine::Ref<engine::Transform> m_Cam;
    engine::Vector3 m_CamForward;
    engine::Vector3 m_Move;
    bool m_Jump = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};

}  // namespace game
