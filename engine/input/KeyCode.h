// KeyCode: the keys Input knows, named as in the scene model (KeyCode::Space, KeyCode::LeftArrow,
// KeyCode::A). Escape doubles as the phone's back key. Mouse0..Mouse2 are the mouse buttons (left, right,
// middle), so that GetKey and the named axes can use them like keys. (The list macro's parameter is not
// called X: the key X would be replaced by it.)
#pragma once

#include <string_view>

namespace engine {

// clang-format off
#define BT_KEYCODES(KEY)                                                                                   \
    KEY(None) KEY(Backspace) KEY(Tab) KEY(Return) KEY(Escape) KEY(Space) KEY(Delete) KEY(Insert) KEY(Home) \
    KEY(End) KEY(PageUp) KEY(PageDown) KEY(UpArrow) KEY(DownArrow) KEY(RightArrow) KEY(LeftArrow)          \
    KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4) KEY(Alpha5) KEY(Alpha6) KEY(Alpha7)        \
    KEY(Alpha8) KEY(Alpha9)                                                                                \
    KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M) KEY(N)      \
    KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)                    \
    KEY(Keypad0) KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4) KEY(Keypad5) KEY(Keypad6)             \
    KEY(Keypad7) KEY(Keypad8) KEY(Keypad9) KEY(KeypadEnter) KEY(KeypadPlus) KEY(KeypadMinus)               \
    KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12)     \
    KEY(LeftShift) KEY(RightShift) KEY(LeftControl) KEY(RightControl) KEY(LeftAlt) KEY(RightAlt)           \
    KEY(Minus) KEY(Equals) KEY(Comma) KEY(Period) KEY(Slash) KEY(Semicolon) KEY(Quote) KEY(LeftBracket)    \
    KEY(RightBracket) KEY(Backslash) KEY(BackQuote)                                                        \
    KEY(Mouse0) KEY(Mouse1) KEY(Mouse2)
// clang-format on

enum class KeyCode {
#define BT_KEYCODE_MEMBER(name) name,
    BT_KEYCODES(BT_KEYCODE_MEMBER)
#undef BT_KEYCODE_MEMBER
        Count
};

// The key for a name: a KeyCode name ("LeftArrow", "Space", "A"; any case) or an input-settings name ("left",
// "space", "a", "1", "left shift", "left ctrl", "enter", "page up", "f5", "[4]" for the keypad, "mouse 0").
// False for a name that names no key.
bool ParseKeyCode(std::string_view name, KeyCode& out);
const char* KeyCodeName(KeyCode key);

}  // namespace engine
