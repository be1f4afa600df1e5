/*
 * Passes its target and scene settings to SmoothFollow::Follow on each LateUpdate, so a change to
 * that shared placement math moves this camera too. Without a target the camera stays where it is.
 */
#include "gameplay/cameras/AssistantCamFollow.h"

#include "engine/core/Time.h"
#include "gameplay/cameras/SmoothFollow.h"

namespace game {

void AssistantCamFollow::LateUpdate() {
    if (!target) return;
    SmoothFollow::Follow(transform(), *target, distance, height, rotationDamping, heightDamping,
                         engine::Time::deltaTime());
}

void AssistantCamFollow::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("target", target);
    r("distance", distance);
    r("height", height);
    r("rotationDamping", rotationDamping);
    r("heightDamping", heightDamping);
}

}  // namespace game
