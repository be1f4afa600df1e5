#include "engine/physics/Collision.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLog.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject& Collision::gameObject() const {
    return rigidbody_ ? rigidbody_->gameObject() : collider_->gameObject();
}

Transform& Collision::transform() const {
    return rigidbody_ ? rigidbody_->transform() : collider_->transform();
}

ContactPoint Collision::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) {
        Debug::LogError("{}: contact {} of a collision with {} contacts", physics::kPhysicsLog, index,
                        contactCount());
        return {};
    }
    return contacts_[static_cast<size_t>(index)];
}

}  // namespace engine
