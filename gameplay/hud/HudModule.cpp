/*
 * RegisterHud makes one engine::Register call for each component type, so a new HUD component
 * needs its own line here before content can name it; the includes supply the complete types those
 * template calls need.
 */
#include "gameplay/hud/HudModule.h"

#include "gameplay/hud/IntriLevelColliderChecker.h"
#include "gameplay/hud/IntroHelpManager.h"
#include "gameplay/hud/Radar.h"
#include "gameplay/hud/TaskManager.h"
#include "gameplay/hud/UiManager.h"

namespace game {

void RegisterHud() {
    engine::Register<UiManager>();
    // The task and help popups and the radar map.
    engine::Register<TaskManager>();
    engine::Register<PopUpManager>();
    engine::Register<MapEnemyPos>();
    engine::Register<RadarFollow>();
    engine::Register<ViewWithFrame>();
    engine::Register<arrowrotate>();
    engine::Register<ArrowDestroyer>();
    engine::Register<PointerDownScript>();
    // The intro tutorial.
    engine::Register<IntroHelpManager>();
    engine::Register<IntriLevelColliderChecker>();
}

}  // namespace game
