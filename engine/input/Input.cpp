/*
 * Answers game queries from the InputSystem that InputSystem::Current() returns and keeps no state
 * of its own. Each query fetches that system first and falls back to false, zero or an empty value
 * when there is none. Key codes and button numbers are range-checked here, because the system uses
 * them directly as bit indices. Between two polls the answers stay the same, since Feed only
 * queues.
 */
#include "engine/input/Input.h"

#include "engine/core/Debug.h"
#include "engine/input/InputLog.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Callers test the system pointer first, so without an engine a bad button number gives false with
// no warning.
bool ValidButton(int button, const char* op) {
    if (button >= 0 && button <= 2) return true;
    Debug::LogWarning("{}: Input.{}({}): mouse buttons are 0 (left), 1 (right) and 2 (middle)", kInputLog, op,
                      button);
    return false;
}

// Relies on the mouse codes being consecutive from Mouse0, so button 2 becomes Mouse0 + 2. Check
// the number with ValidButton first.
KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

// None and Count are both excluded: the bitsets hold Count bits, so Count itself would index one
// past the end.
bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }

}  // namespace

bool Input::GetKey(KeyCode key) {
    InputSystem* s = InputSystem::Current();
    return s && ValidKey(key) && s->Held(key);
}
bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = InputSystem::Current();
    return s && ValidKey(key) && s->Down(key);
}
bool Input::GetKeyUp(KeyCode key) {
    InputSystem* s = InputSystem::Current();
    return s && ValidKey(key) && s->Up(key);
}

bool Input::GetMouseButton(int button) {
    InputSystem* s = InputSystem::Current();
    return s && ValidButton(button, "GetMouseButton") && s->Held(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    InputSystem* s = InputSystem::Current();
    return s && ValidButton(button, "GetMouseButtonDown") && s->Down(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    InputSystem* s = InputSystem::Current();
    return s && ValidButton(button, "GetMouseButtonUp") && s->Up(MouseKey(button));
}

Vector3 Input::mousePosition() {
    InputSystem* s = InputSystem::Current();
    return s ? Vector3(s->mouse().x, s->mouse().y, 0) : Vector3();
}

int Input::touchCount() {
    InputSystem* s = InputSystem::Current();
    return s ? s->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    InputSystem* s = InputSystem::Current();
    // The system reports at most one touch, so 0 is the only index that can pass. Without an
    // engine this branch also runs and warns of 0 touches.
    if (!s || index < 0 || index >= s->touchCount()) {
        Debug::LogWarning("{}: Input.GetTouch({}): there are {} touches", kInputLog, index,
                          s ? s->touchCount() : 0);
        return {};
    }
    return s->touch();
}

float Input::GetAxis(std::string_view axisName) {
    InputSystem* s = InputSystem::Current();
    return s ? s->Axis(axisName, false, "GetAxis") : 0.0f;
}
float Input::GetAxisRaw(std::string_view axisName) {
    InputSystem* s = InputSystem::Current();
    return s ? s->Axis(axisName, true, "GetAxisRaw") : 0.0f;
}
bool Input::GetButton(std::string_view buttonName) {
    InputSystem* s = InputSystem::Current();
    // The number selects the key state to test: 0 held, 1 went down, 2 came up.
    return s && s->Button(buttonName, 0, "GetButton");
}
bool Input::GetButtonDown(std::string_view buttonName) {
    InputSystem* s = InputSystem::Current();
    return s && s->Button(buttonName, 1, "GetButtonDown");
}
bool Input::GetButtonUp(std::string_view buttonName) {
    InputSystem* s = InputSystem::Current();
    return s && s->Button(buttonName, 2, "GetButtonUp");
}

void Input::Feed(const InputEvent& event) {
    if (InputSystem* s = InputSystem::Current()) s->Feed(event);
}

}  // namespace engine
