#include "gameplay/hud/HudModule.h"

#include "gameplay/hud/UiManager.h"

namespace game {

void RegisterHud() { engine::Register<UiManager>(); }

}  // namespace game
