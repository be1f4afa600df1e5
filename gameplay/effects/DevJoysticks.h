// Three on-screen joystick prototypes from development. Each moves its knob (`button`, a child UI object of the
// joystick's area) towards the pointer, clamped into the area's rectangle, and publishes the knob's offset from
// its start in the class-wide Xvalue and Yvalue, relative to the rectangle's right and top edges. Nothing in the
// game reads those values; a test scene may carry the prototypes.
//   JoystickForCamControl   steers with a moving touch after a press on its area; values up to 1.6; the frame a
//                           touch ends, one step back and values 0.
//   JoystickForCharControl  steers while the primary button (or first touch) is held, wherever it went down;
//                           values up to 100; every frame without the button, one step back and values 0.
//   UiMultiTouch            steers while pressed on its area (pointer down to pointer up); values up to 100; while
//                           not pressed, `Text1` reads "NotClicking", one step back, values 0, `Using` true.
// A step moves the knob a fraction frame time x 50 (at most all) of the way. A rectangle whose right or top edge
// lies on its pivot has no extent to divide by on that axis: the value there stays 0. The class-wide values
// live in the running game's state (one set per Engine).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

namespace game {

// What the three share: the knob and where it started (taken when the joystick starts).
class DevJoystick : public engine::Behaviour {
    BT_OBJECT(DevJoystick, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> button;
    engine::Vector2 initPos;

    void Reflect(engine::Reflector& r) override;
    void Start() override;
};

class JoystickForCamControl : public DevJoystick {
    BT_OBJECT(JoystickForCamControl, DevJoystick)
public:
    static float& Xvalue();
    static float& Yvalue();
    bool active = false;

    void Reflect(engine::Reflector& r) override;
    void Start() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
};

class JoystickForCharControl : public DevJoystick {
    BT_OBJECT(JoystickForCharControl, DevJoystick)
public:
    static float& Xvalue();
    static float& Yvalue();
    static bool& ClickingPlayerMovement();
    // Kept from the camera stick; this one steers by the held button alone.
    bool active = false;

    void Start() override;
    void Update() override;
};

class UiMultiTouch : public DevJoystick {
    BT_OBJECT(UiMultiTouch, DevJoystick)
public:
    static float& Xvalue();
    static float& Yvalue();
    engine::Ref<engine::Text> Text1;
    bool pressing = false;
    bool Using = false;

    void Reflect(engine::Reflector& r) override;
    void Update() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
};

}  // namespace game
