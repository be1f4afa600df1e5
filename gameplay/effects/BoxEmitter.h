// BoxEmitter: a small demonstration spawner. A tap or click on its collider drops one random template of `boxes`
// (which typically carry a BoomBox, so each explodes as it appears) at the drop point `emitter` plus a random
// whole-unit offset of -4..3 in x and z, randomly rotated.
//
// Depends on engine/core.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace game {

class BoxEmitter : public engine::Behaviour {
    BT_OBJECT(BoxEmitter, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> boxes;
    engine::Ref<engine::Transform> emitter;

    void Update() override;
    void Reflect(engine::Reflector& r) override;
    // Drops one random box.
    void Emit();
};

}  // namespace game
