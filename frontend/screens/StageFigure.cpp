#include "frontend/screens/StageFigure.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/FigurePose.h"

namespace game {

void StageFigure::Awake() {
    // Awake runs before any Start of the scene, so the game scripts switched off here never start.
    for (engine::Behaviour* b : gameObject().GetComponents<engine::Behaviour>()) {
        if (b == this || dynamic_cast<engine::Animator*>(b) || dynamic_cast<engine::FigurePose*>(b)) continue;
        b->SetEnabled(false);
    }
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
}

void StageFigure::Start() {
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) return;
    if (!state.empty()) animator->Play(state, 0, at);
    animator->speed = speed;
}

void StageFigure::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("state", state);
    r("at", at);
    r("speed", speed);
}

}  // namespace game
