// OverlayFade: a full-screen overlay whose opacity follows its animator, so scenes fade by setting an animator
// parameter. The animator's states "Black" and "Clear" hold the overlay opaque or invisible; "ToBlack" and
// "ToClear" ramp it over the state's length. Any other state leaves the overlay as it is.
//
// The overlay catches no pointer presses: buttons under it stay usable while it fades.
//
// Depends on engine/anim and engine/ui.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

class OverlayFade : public engine::Behaviour {
    BT_OBJECT(OverlayFade, engine::Behaviour)
public:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::Image> image_;
};

}  // namespace game
