// RectTransformUtility: screen points against UI rectangles.
//
// Every canvas is a screen-space overlay, whose world space is screen pixels: a screen point is a ray
// straight into the screen, and no camera takes part (the camera parameter is accepted for code written
// against the scene model, which passes the event's camera, always null here). A point "cannot be projected"
// when the rectangle's plane is edge-on to the screen or the object is scaled to nothing (a zero scale, as at
// the start of a ScaleFrom tween): the functions then return false.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The screen point in the rectangle's local space (pivot at the origin). False when it cannot be
    // projected.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint) {
        return ScreenPointToLocalPointInRectangle(rect, screenPoint, nullptr, localPoint);
    }
    // Whether the screen point falls inside the rectangle (edges included on the lower side, as
    // Rect::Contains).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* cam = nullptr);
};

}  // namespace engine
