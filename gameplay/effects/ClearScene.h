// ClearScene: the clean-up button of the explosion demonstration. When a tap or click that began on its collider
// is released (wherever the pointer then is), it destroys every object tagged "box", then every object tagged
// "shrapnel". The pointer is tested against the colliders only in a frame with a press.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ClearScene : public engine::Behaviour {
    BT_OBJECT(ClearScene, engine::Behaviour)
public:
    void Update() override;
    void Clear();

private:
    bool pressed_ = false;
};

}  // namespace game
