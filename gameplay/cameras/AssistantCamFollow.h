// AssistantCamFollow: a plain follow camera for scripted views: the follow of SmoothFollow with its target and
// settings from the scene and no pull-back. Runs in LateUpdate.
#pragma once

#include "engine/core/Component.h"

namespace game {

class AssistantCamFollow : public engine::Behaviour {
    BT_OBJECT(AssistantCamFollow, engine::Behaviour)
public:
    engine::Ref<engine::Transform> target;
    float distance = 10;
    float height = 5;
    float rotationDamping = 0;
    float heightDamping = 0;

    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace game
