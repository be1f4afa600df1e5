/*
 * Moves on-screen knobs and turns their offsets into stick values. DevJoystick::Start records the
 * knob's rest position, and each stick's Update then either calls Steer towards a pointer or
 * StepBack towards rest. The sticks differ only in how they decide that they are held, in their
 * scale and in a few flags. Values live in the engine's state, one set for each stick class, so
 * two instances of the same class write to the same set.
 */
#include "gameplay/effects/DevJoysticks.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game {

namespace {

// The values each prototype publishes, one set per class, in the running game's state.
template <class Stick>
struct StickValues {
    float x = 0, y = 0;
    bool clicking = false;
};
// The stick class serves only as a tag: each one makes StickValues a distinct type and so gets its
// own slot in the engine's state.
template <class Stick>
StickValues<Stick>& Values() {
    return engine::Engine::Get().State<StickValues<Stick>>();
}

// A frame of 0.01 s moves the knob half of the way; from 0.02 s on it goes all the way, and the
// clamp prevents overshoot.
float StepFraction() { return std::clamp(engine::Time::deltaTime() * 50.0f, 0.0f, 1.0f); }

engine::Vector2 KnobAt(const engine::GameObject& knob) {
    const engine::Vector3 p = knob.transform().localPosition();
    return {p.x, p.y};
}

// Keeps the knob's z, since only x and y are steered.
void PutKnob(engine::GameObject& knob, engine::Vector2 at) {
    const engine::Vector3 p = knob.transform().localPosition();
    knob.transform().SetLocalPosition({at.x, at.y, p.z});
}

float Ratio(float offset, float extent, float scale) { return extent > 0 ? offset / extent * scale : 0; }

// One step of the knob towards screen point `screen`, clamped into the area; publishes the values into x and y.
void Steer(engine::Component& area, engine::GameObject& knob, engine::Vector2 initPos, engine::Vector2 screen,
           float scale, float& x, float& y) {
    // When the area has no rectangle, or the screen point cannot be converted, knob and values
    // stay as they were.
    auto* rt = area.GetComponent<engine::RectTransform>();
    if (!rt) return;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, local)) return;
    const engine::Rect r = rt->rect();
    // The knob is a child of the area, so its local position can be blended directly with the
    // converted point.
    engine::Vector2 at = engine::Vector2::Lerp(KnobAt(knob), local, StepFraction());
    at.x = std::clamp(at.x, r.xMin(), r.xMax());
    at.y = std::clamp(at.y, r.yMin(), r.yMax());
    PutKnob(knob, at);
    // The offset is measured from the rest position but divided by the right edge's distance from
    // the pivot. With a right edge at 50, rest at 0 and scale 100, a knob at 25 gives 50. An
    // off-centre pivot makes the sides unequal: edges at -70 and 30 give about -233 on the far
    // left.
    x = Ratio(at.x - initPos.x, r.xMax(), scale);
    y = Ratio(at.y - initPos.y, r.yMax(), scale);
}

// The values drop to 0 at once, while the knob may need several frames to glide back.
void StepBack(engine::GameObject& knob, engine::Vector2 initPos, float& x, float& y) {
    PutKnob(knob, engine::Vector2::Lerp(KnobAt(knob), initPos, StepFraction()));
    x = y = 0;
}

// The primary pointer: the first touch (held until the frame it ends), else the mouse.
bool PrimaryHeld(engine::Vector2& at) {
    // While there is any touch the mouse is not consulted. `at` is filled in on both paths, even
    // when the result is false.
    if (engine::Input::touchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        at = t.position;
        return t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
    }
    const engine::Vector3 m = engine::Input::mousePosition();
    at = {m.x, m.y};
    return engine::Input::GetMouseButton(0);
}

}  // namespace

float& JoystickForCamControl::Xvalue() { return Values<JoystickForCamControl>().x; }
float& JoystickForCamControl::Yvalue() { return Values<JoystickForCamControl>().y; }
float& JoystickForCharControl::Xvalue() { return Values<JoystickForCharControl>().x; }
float& JoystickForCharControl::Yvalue() { return Values<JoystickForCharControl>().y; }
bool& JoystickForCharControl::ClickingPlayerMovement() { return Values<JoystickForCharControl>().clicking; }
float& UiMultiTouch::Xvalue() { return Values<UiMultiTouch>().x; }
float& UiMultiTouch::Yvalue() { return Values<UiMultiTouch>().y; }

void DevJoystick::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("button", button);
    r("initPos", initPos);
}

// Has to run before the first steering step, because values are measured from `initPos`. Sticks
// that override Start call this one first.
void DevJoystick::Start() {
    if (button) initPos = KnobAt(*button);
}

void JoystickForCamControl::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("active", active);
}

void JoystickForCamControl::Start() {
    Super::Start();
    active = false;
}

void JoystickForCamControl::OnPointerDown(const engine::PointerEventData&) { active = true; }

// `active` is not tied to one finger: once set, any moving touch steers, and any touch that ends
// clears it. Several moving touches each take a step in index order, and the last leaves its
// values. A touch that rests without moving leaves knob and values unchanged.
void JoystickForCamControl::Update() {
    if (!button) return;
    const int n = engine::Input::touchCount();
    for (int i = 0; i < n; ++i) {
        const engine::Touch t = engine::Input::GetTouch(i);
        if (t.phase == engine::TouchPhase::Moved && active) {
            Steer(*this, *button, initPos, t.position, 1.6f, Xvalue(), Yvalue());
        } else if (t.phase == engine::TouchPhase::Ended) {
            active = false;
            StepBack(*button, initPos, Xvalue(), Yvalue());
        }
    }
}

void JoystickForCharControl::Start() {
    Super::Start();
    ClickingPlayerMovement() = false;
}

void JoystickForCharControl::Update() {
    if (!button) return;
    engine::Vector2 at;
    // No check is made that the pointer is over the area; a press elsewhere pulls the knob to the
    // nearest edge.
    if (PrimaryHeld(at))
        Steer(*this, *button, initPos, at, 100, Xvalue(), Yvalue());
    else
        StepBack(*button, initPos, Xvalue(), Yvalue());
}

void UiMultiTouch::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Text1", Text1);
    r("pressing", pressing);
    r("Using", Using);
}

void UiMultiTouch::OnPointerDown(const engine::PointerEventData&) { pressing = true; }
void UiMultiTouch::OnPointerUp(const engine::PointerEventData&) { pressing = false; }

void UiMultiTouch::Update() {
    if (!button) return;
    engine::Vector2 at;
    if (pressing) {
        // Only the position is wanted here; whether the stick is held is decided by `pressing`,
        // which the pointer events set.
        PrimaryHeld(at);
        Steer(*this, *button, initPos, at, 100, Xvalue(), Yvalue());
        return;
    }
    if (Text1) Text1->text = "NotClicking";
    StepBack(*button, initPos, Xvalue(), Yvalue());
    Using = true;
}

}  // namespace game
