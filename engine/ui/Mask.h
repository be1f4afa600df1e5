// Mask: clips everything below it to its rectangle, for drawing and for pointer events (a ScrollRect's
// viewport carries one). The clip is the rectangle's screen-aligned bounds; nested masks intersect. With
// showMaskGraphic off the mask's own graphic is not drawn but still catches pointer events.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Mask : public Behaviour {
    BT_OBJECT(Mask, Behaviour)
public:
    bool showMaskGraphic = true;

    void Reflect(Reflector& r) override;
};

}  // namespace engine
