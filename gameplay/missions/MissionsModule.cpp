#include "gameplay/missions/MissionsModule.h"

#include "gameplay/hud/Radar.h"
#include "gameplay/hud/TaskManager.h"
#include "gameplay/missions/CountForTruckHit.h"
#include "gameplay/missions/GameManagerScript.h"
#include "gameplay/missions/LevelTriggers.h"
#include "gameplay/missions/RoadBlock.h"

namespace game {

void RegisterMissions() {
    engine::Register<GameManagerScript>();
    engine::Register<CountForTruckHit>();
    engine::Register<ObjectsHealthReducer>();
    engine::Register<ActivateTruck>();
    engine::Register<CountForRoadBlock>();
    engine::Register<LevelFailCounter>();
    engine::Register<Timer>();
    engine::Register<CheckOnTrigger>();
    engine::Register<CheckLevelFail>();
    engine::Register<TriggerCheckForlevel17>();
    engine::Register<MakeExplosion>();
    // The level's popups and radar, which the missions drive.
    engine::Register<TaskManager>();
    engine::Register<PopUpManager>();
    engine::Register<MapEnemyPos>();
    engine::Register<RadarFollow>();
    engine::Register<ViewWithFrame>();
    engine::Register<arrowrotate>();
    engine::Register<ArrowDestroyer>();
    engine::Register<PointerDownScript>();
}

}  // namespace game
