/*
 * Translates SDL window events into engine InputEvents and queues them with Input::Feed.
 * FeedSdlEvent picks the case by event type and uses the helpers to convert key codes, button
 * numbers and positions. It keeps no state of its own. Events it has no use for return false and
 * feed nothing.
 */
#include "engine/input/SdlInput.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"

// Types and constants only: this file calls no SDL function, so the input module needs no SDL link.
#include <SDL2/SDL_events.h>

namespace engine {
namespace {

// Runs of keys are mapped by offset, the rest one by one in the switch. The offsets hold only
// while each run is consecutive in KeyCode as well as in SDL, so inserting a key inside a run in
// the list would shift the keys after it. Keys without a counterpart give None.
KeyCode Translate(SDL_Keycode k) {
    // SDL's letter codes are the lowercase ASCII values, with or without Shift: SDLK_c is SDLK_a +
    // 2 and gives KeyCode::C.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    // SDL places keypad 0 after keypad 9, so this run starts at 1 and 0 has its own case in the
    // switch.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the phone's back key
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_SEMICOLON:
            return KeyCode::Semicolon;
        case SDLK_QUOTE:
            return KeyCode::Quote;
        case SDLK_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDLK_BACKSLASH:
            return KeyCode::Backslash;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        default:
            return KeyCode::None;
    }
}

// SDL counts left, middle, right as 1, 2, 3, while the engine uses left 0, right 1, middle 2, so
// subtracting one would swap right and middle. Extra buttons give -1.
int Button(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// SDL measures y down from the top, the engine up from the bottom. With a height of 720, y = 100
// becomes 620; x is unchanged. The height is read at each event, so a resize needs no update here.
Vector2 Flip(int x, int y) { return {static_cast<float>(x), static_cast<float>(Screen::height - y)}; }

}  // namespace

bool FeedSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats are reported as handled without feeding anything.
            if (e.key.repeat) return true;  // held keys are state, not a stream of presses
            KeyCode k = Translate(e.key.keysym.sym);
            if (k == KeyCode::None) return false;
            Input::Feed(InputEvent::KeyChange(k, e.type == SDL_KEYDOWN));
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = Button(e.button.button);
            if (b < 0) return false;
            // The position travels with the button change, so a click lands in the right place
            // even when no motion event came before it.
            Input::Feed(InputEvent::Button(b, e.type == SDL_MOUSEBUTTONDOWN, Flip(e.button.x, e.button.y)));
            return true;
        }
        case SDL_MOUSEMOTION:
            Input::Feed(InputEvent::Move(Flip(e.motion.x, e.motion.y)));
            return true;
        case SDL_WINDOWEVENT:
            // Key and button releases may go to another window once focus is gone, so this event
            // stands in for them. Other window events are left to the caller.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Input::Feed(InputEvent::LostFocus());
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace engine
