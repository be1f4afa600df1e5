/*
 * Launches its object once from Start; without a Rigidbody it logs a warning with the object's
 * name and does nothing more.
 */
#include "gameplay/effects/AddForce.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void AddForce::Start() {
    auto* rb = GetComponent<engine::Rigidbody>();
    if (!rb) {
        engine::Debug::LogWarning("AddForce on '{}': needs a Rigidbody to push", name());
        return;
    }
    rb->AddForce(transform().forward() * kPush, engine::ForceMode::Acceleration);
}

}  // namespace game
