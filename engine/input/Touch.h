// Touch: one finger on the screen as Input::GetTouch reports it. On the desktop the left mouse button is
// touch 0.
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin at the bottom left (like Input::mousePosition)
    Vector2 deltaPosition;  // since the previous frame
    float deltaTime = 0;    // seconds since the previous frame (unscaled)
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
