// OverlayFade: a full-screen overlay whose opacity follows its animator, so scenes fade by setting an animator
// parameter. The animator's states "Black" and "Clear" hold the overlay opaque or invisible; "ToBlack" and
// "ToClear" ramp it over the state's length. Any other state leaves the overlay as it is.
//
// The overlay catches no pointer presses: buttons under it stay usable while it fades.
//
// Depends on engine/anim and engine/ui.
#pragma once

#include "engine/core/Component.h"

namespace game {

class OverlayFade : public engine::Behaviour {
    BT_OBJECT(OverlayFade, engine::Behaviour)
public:
    void LateUpdate() override;
};

}  // namespace game
