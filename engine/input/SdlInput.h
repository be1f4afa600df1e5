// The SDL window's input backend: the window calls FeedSdlEvent for every event it pumps (before the frame,
// or from a subsystem that polls before InputSystem::kOrder); the events reach Input in the next input poll.
// SDL's types stay out of engine headers: SDL_Event is only declared here, and SdlInput.cpp translates it.
//
// Keys are matched by the key's label (SDL keycodes), so the developer keys Z/X/C/V follow the keyboard
// layout; the Android back key (AC Back) reads as Escape. Mouse positions are window pixels, flipped to
// Input's bottom-left origin with Screen::height. Losing the window's focus releases everything held.
#pragma once

union SDL_Event;

namespace engine {

// Returns true when the event was input (key, mouse button, motion, focus loss) and was queued.
bool FeedSdlEvent(const SDL_Event& event);

}  // namespace engine
