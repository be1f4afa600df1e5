/*
 * Makes `NewTouch` known to the engine; it is the only component registered here.
 */
#include "gameplay/input/InputModule.h"

#include "gameplay/input/NewTouch.h"

namespace game {

void RegisterInput() { engine::Register<NewTouch>(); }

}  // namespace game
