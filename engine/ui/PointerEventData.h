// PointerEventData: what a pointer callback (OnPointerDown/Up/Click/Enter/Exit, OnDrag) is told about the
// pointer. Positions are screen pixels, origin bottom-left, y up. The data is valid for the duration of the
// call only; keep a copy, not a reference.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class GameObject;

struct PointerEventData {
    int pointerId = 0;      // the touch's id (the mouse is touch 0); scripted presses use their own ids
    Vector2 position;       // where the pointer is now
    Vector2 delta;          // movement since the previous event of this pointer
    Vector2 pressPosition;  // where it went down
    Ref<GameObject> pointerPress;  // the object that received OnPointerDown (null once a drag took over)
    Ref<GameObject> pointerDrag;   // the object that receives OnDrag
    Ref<GameObject> pointerEnter;  // the object the pointer is over
    bool dragging = false;         // moved past the drag threshold since the press
    bool eligibleForClick = false;
    // Every canvas is a screen-space overlay, which no camera renders: this is always null. It is here so
    // code written against the scene model can pass it on to RectTransformUtility unchanged.
    const Camera* pressEventCamera = nullptr;
};

}  // namespace engine
