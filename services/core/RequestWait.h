// How the service layer waits for a web request.
//
// In a window the game keeps running while a request is out: the caller polls it each frame against its own
// limit in unscaled game time. Headless runs (tests, --headless, --screenshot) step frames at a fixed time as fast as the
// machine allows, so a thousand frames may pass before the local server has answered; there the wait blocks
// the frame in real time instead, until the request is done or `seconds` have passed. A headless run of the
// start-up chain thus takes the same steps on any machine.
#pragma once

#include "engine/net/WebRequest.h"

namespace game {

// Fixed-step runs only (returns at once in a window): blocks until `req` is done or `seconds` of real time passed.
void BlockWhileHeadless(const engine::WebRequest& req, float seconds);

}  // namespace game
