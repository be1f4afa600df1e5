// InputEvent: one raw input change, as a backend hands it to Input::Feed (the SDL window translates its
// events into these; tests may feed them directly). Events are queued and applied, in order, in the next
// input poll.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct InputEvent {
    enum class Type {
        Key,          // `key` went down or up
        MouseButton,  // `button` (0 left, 1 right, 2 middle) went down or up at `position`
        MouseMove,    // the pointer moved to `position`
        FocusLost,  // the window lost the keyboard and mouse: everything held is released, touches cancelled
    };
    Type type = Type::Key;
    KeyCode key = KeyCode::None;
    int button = 0;
    bool down = false;
    Vector2 position;  // screen pixels, origin at the bottom left

    static InputEvent KeyChange(KeyCode k, bool isDown) { return {Type::Key, k, 0, isDown, {}}; }
    static InputEvent Button(int b, bool isDown, Vector2 at) {
        return {Type::MouseButton, KeyCode::None, b, isDown, at};
    }
    static InputEvent Move(Vector2 to) { return {Type::MouseMove, KeyCode::None, 0, false, to}; }
    static InputEvent LostFocus() { return {Type::FocusLost, KeyCode::None, 0, false, {}}; }
};

}  // namespace engine
