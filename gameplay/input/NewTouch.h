// NewTouch: the level's on-screen movement stick. The player presses and drags inside the background image; the
// touch point becomes `InputVector` (x right, z up the screen, y always 0, length at most 1), which the walker
// reads every physics step, and the knob (the background's first child) follows the finger.
//
// The mapping (2 px + 1, 2 py - 1), with p the local point divided by the background's size, gives -1..1 on both
// axes when the background's pivot is its lower right corner and the knob is anchored at its centre: the level
// HUD is built that way. A finger beyond the background keeps steering at full length in its direction.
//
// Centring (release, the back key, `MakeCentre`, and the moments that stop the character: death, the
// destination, tutorial popups) zeroes the vector and puts the knob in the middle. `InputVector` and the knob
// are shared by the whole level; the knob is a handle, so centring after the HUD is gone is harmless.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace game {

class NewTouch : public engine::Behaviour {
    BT_OBJECT(NewTouch, engine::Behaviour)
public:
    // Shared by the whole level, and kept in the running game's state (one per Engine).
    static engine::Vector3& InputVector();
    static engine::Ref<engine::Image>& joystickImage();
    engine::Ref<engine::Image> bgImage;

    // Zero vector, knob in the middle. Static so callers without the stick object can stop the character.
    static void Centre();
    // The same, as a named message ("MakeCentre") other objects send to the stick.
    void MakeCentre() { Centre(); }

    void Start() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    static void RegisterMethods(engine::MethodTable& m);
};

}  // namespace game
