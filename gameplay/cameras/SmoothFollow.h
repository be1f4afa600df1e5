// SmoothFollow: the level's follow camera on "Main Camera". It trails the active character's camera target
// ("Player<N>Cube") from behind and above, turning towards the target's heading and easing its height, and
// pulls back while an object is held ("LiftedTheObject" 1) so the object and the target stay in view.
//
// Runs in LateUpdate so it sees the character's final pose of the frame. The walker switches it off (and the
// orbit camera on) while some characters are airborne. The horizontal distance applies at once; the height and
// heading follow their damping factors (a factor of 0 holds that value).
#pragma once

#include "engine/core/Component.h"

namespace game {

class SmoothFollow : public engine::Behaviour {
    BT_OBJECT(SmoothFollow, engine::Behaviour)
public:
    engine::Ref<engine::Transform> target;
    float distance = 10;
    float height = 5;
    float rotationDamping = 0;
    float heightDamping = 0;
    bool ThrowLevel = false;

    void Start() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

    // Places `camera` behind and above `target` (shared with AssistantCamFollow).
    static void Follow(engine::Transform& camera, const engine::Transform& target, float distance, float height,
                       float rotationDamping, float heightDamping, float dt);
};

}  // namespace game
