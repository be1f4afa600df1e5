/*
 * Each frame takes a share of the light's remaining intensity, then checks whether the object is
 * due for removal.
 */
#include "gameplay/effects/LightDecay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void LightDecay::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("lightTime", lightTime);
    r("lightDecay", lightDecay);
}

void LightDecay::Update() {
    if (!light_) light_ = GetComponent<engine::Light>();
    engine::Light* light = light_.get();
    if (!light) return;
    if (light->intensity > kOut) {
        // With intensity 1, lightTime 0.5 and a frame of 0.02 s this removes 0.04 and leaves 0.96.
        lightDecay = lightTime > 0 ? light->intensity * (engine::Time::deltaTime() / lightTime) : light->intensity;
        light->intensity -= lightDecay;
    }
    if (light->intensity < kOut) engine::Destroy(&gameObject());
}

}  // namespace game
