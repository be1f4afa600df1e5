// DisableRenderer: switches its object's renderer off when the object starts; the object stays active with its
// collider and scripts (an invisible wall, a trigger volume that was drawn only while the level was built).
#pragma once

#include "engine/core/Component.h"

namespace game {

class DisableRenderer : public engine::Behaviour {
    BT_OBJECT(DisableRenderer, engine::Behaviour)
public:
    void Start() override;
};

}  // namespace game
