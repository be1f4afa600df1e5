/*
 * Moves the projectile a step each frame and leaves the rest to the collision callback, which
 * marks the car and ends the projectile.
 */
#include "gameplay/effects/InstantiateBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void InstantiateBullet::Update() {
    // The step scales with frame time: a frame of 0.05 s moves it 1 unit.
    transform().SetPosition(transform().position() + transform().forward() * (engine::Time::deltaTime() * kSpeed));
}

void InstantiateBullet::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject& car = collision.gameObject();
    if (!car.CompareTag("CarObj")) return;
    // A contact report always carries its points; without one the smoke starts where the projectile is.
    const engine::Vector3 at = collision.contactCount() > 0 ? collision.contacts()[0].point : transform().position();
    if (engine::GameObject* smoke = engine::Resources::Load<engine::GameObject>("Smoke").get())
        engine::Instantiate(*smoke, at, engine::Quaternion::identity(), &car.transform());
    // Runs even when no smoke template was found. Another projectile that hits this car later
    // fails the tag test above and flies on.
    car.SetTag("None");
    engine::Destroy(&gameObject());
}

}  // namespace game
