// CallRunTimeBatcher: asks the scene's RuntimeBatcher to combine its meshes when its object starts; the batcher
// decides what that covers. Without a batcher in the scene it warns once and the scene draws as it is.
#pragma once

#include "engine/core/Component.h"

namespace game {

class CallRunTimeBatcher : public engine::Behaviour {
    BT_OBJECT(CallRunTimeBatcher, engine::Behaviour)
public:
    void Start() override;
};

}  // namespace game
