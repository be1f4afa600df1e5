/*
 * Hands the mission component types to the engine in one call, together with a content check for
 * damage counts.
 */
#include "gameplay/missions/MissionsModule.h"

#include "engine/data/Content.h"
#include "gameplay/missions/CarScriptForDertroyotherObj.h"
#include "gameplay/missions/CountForTruckHit.h"
#include "gameplay/missions/DamageCountCheck.h"
#include "gameplay/missions/DamaeController.h"
#include "gameplay/missions/GameManagerScript.h"
#include "gameplay/missions/HelicopterFlight.h"
#include "gameplay/missions/LevelTriggers.h"
#include "gameplay/missions/MoveChar.h"
#include "gameplay/missions/RoadBlock.h"
#include "gameplay/missions/VehicleDamageCount.h"

namespace game {

void RegisterMissions() {
    // CheckDamageCounts is passed as a function under a label; running it is left to the engine.
    engine::AddContentCheck("damage counts", CheckDamageCounts);
    // A new mission component needs its own line in this list. Includes and lines do not match one
    // to one, because a header can declare several components: LevelTriggers.h alone supplies
    // four.
    engine::Register<GameManagerScript>();
    engine::Register<CountForTruckHit>();
    engine::Register<ObjectsHealthReducer>();
    engine::Register<ActivateTruck>();
    engine::Register<HelicopterFlight>();
    engine::Register<CountForRoadBlock>();
    engine::Register<LevelFailCounter>();
    engine::Register<Timer>();
    engine::Register<CheckOnTrigger>();
    engine::Register<CheckLevelFail>();
    engine::Register<TriggerCheckForlevel17>();
    engine::Register<MakeExplosion>();
    engine::Register<CarScriptForDertroyotherObj>();
    engine::Register<VehicleDamageCount>();
    engine::Register<MoveChar>();
    engine::Register<DamaeController>();
}

}  // namespace game
