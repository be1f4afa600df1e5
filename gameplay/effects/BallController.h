// BallController: a development keyboard ball. The arrow/WASD axes push the ball's Rigidbody (times `speed`)
// along the heading that `parent` carries; `parent` follows the ball every frame. Releasing Q or E turns the
// heading a quarter left or right about the world up axis. Releasing Space asks for a jump (`jumpStrength` up),
// taken at the next physics step only if a ray 0.6 units straight down from the ball hits `layerMask`; either way
// the request ends with that step, so a jump asked for in the air is lost.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
}

namespace game {

class BallController : public engine::Behaviour {
    BT_OBJECT(BallController, engine::Behaviour)
public:
    float speed = 500;
    float jumpStrength = 1000;
    engine::Ref<engine::Transform> parent;
    int layerMask = -1;
    engine::Ref<engine::Rigidbody> rb;
    engine::Vector3 movement;
    bool inputJump = false;
    engine::Vector3 forwardVector;
    bool grounded = false;

    void Reflect(engine::Reflector& r) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};

}  // namespace game
