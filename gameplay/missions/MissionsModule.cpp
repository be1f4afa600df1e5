#include "gameplay/missions/MissionsModule.h"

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
}

}  // namespace game
