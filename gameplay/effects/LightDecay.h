// LightDecay: fades the Light on its object exponentially, with time constant `lightTime` seconds, and removes the
// whole object once the intensity is below 0.05 (a light that starts below that goes in its first frame). A
// `lightTime` of 0 or less has no fade to run: the light goes out at once instead of dividing by zero.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Light.h"

namespace game {

class LightDecay : public engine::Behaviour {
    BT_OBJECT(LightDecay, engine::Behaviour)
public:
    static constexpr float kOut = 0.05f;

    float lightTime = 0.5f;
    // Working state: the intensity removed in the last frame.
    float lightDecay = 0;

    void Reflect(engine::Reflector& r) override;
    void Update() override;

private:
    engine::Ref<engine::Light> light_;
};

}  // namespace game
