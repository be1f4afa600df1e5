// Input: keys, mouse, touches and named axes, as the game reads them.
//
// State changes once per frame, in the engine's input poll (Subsystem::PollInput, before fixed steps and
// Update): everything fed since the last poll (the SDL window's events, the scripted input's due events) is
// applied in order, then GetKeyDown/GetKeyUp report what changed in this frame and GetKey what is held, for
// the rest of the frame. A key that goes down and up before one poll is seen held for one frame: the release
// (and anything fed after it) waits for the next poll. The same holds for mouse buttons.
//
// - Escape is the phone's back key.
// - The left mouse button is touch 0 (fingerId 0): Began in the frame it goes down, Moved/Stationary while
//   held, Ended in the frame it comes up, Canceled when the window loses focus while it is held.
// - Positions are screen pixels with the origin at the bottom left, y up.
// - Named axes and buttons come from the "inputAxes" section of content/settings.json (ContentSettings);
//   without one, "Horizontal" (arrows left/right, A/D) and "Vertical" (arrows down/up, S/W) with gravity 3,
//   sensitivity 3 and dead zone 0.001. GetAxis moves towards -1/0/1 at `sensitivity` units per second while
//   keys are held and back to 0 at `gravity` units per second when none is; pressing the opposite direction
//   snaps through 0 at once (always: the settings have no snap switch). GetAxisRaw is -1, 0 or 1 at once. A
//   scripted axis value replaces both until the script sets it to 0. GetButton/GetButtonDown/GetButtonUp read
//   an entry's positive keys (or mouse buttons, "mouse 0").
// - Unknown axis and button names, mouse buttons other than 0..2 and touch indices out of range log a warning
//   and read as 0 / false / an empty touch.
// - Without a running engine every query reads as nothing pressed.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <string_view>

namespace engine {

class Input {
  public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();

    static int touchCount();
    static Touch GetTouch(int index);

    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    // Queues a raw event for the next poll (backends and tests).
    static void Feed(const InputEvent& event);
};

}  // namespace engine
