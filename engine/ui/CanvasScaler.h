// CanvasScaler: scales a root canvas with the screen, so a layout made for the reference resolution
// (1280x720) fits other screens. The scale factor blends, in log space, between fitting the width
// (matchWidthOrHeight 0) and fitting the height (1): 2^lerp(log2(screenW / refW), log2(screenH / refH),
// match). On a screen twice the reference in both directions every canvas unit is two pixels, whatever the
// match.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasScaler : public Behaviour {
    BT_OBJECT(CanvasScaler, Behaviour)
public:
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;

    // The scale factor for a screen of the given size.
    float ScaleFactorFor(int screenWidth, int screenHeight) const;

    void Reflect(Reflector& r) override;
};

}  // namespace engine
