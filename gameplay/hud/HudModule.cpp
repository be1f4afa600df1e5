#include "gameplay/hud/HudModule.h"

#include "gameplay/hud/IntriLevelColliderChecker.h"
#include "gameplay/hud/IntroHelpManager.h"
#include "gameplay/hud/UiManager.h"

namespace game {

void RegisterHud() {
    engine::Register<UiManager>();
    // The intro tutorial.
    engine::Register<IntroHelpManager>();
    engine::Register<IntriLevelColliderChecker>();
}

}  // namespace game
