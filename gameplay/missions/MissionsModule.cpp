#include "gameplay/missions/MissionsModule.h"

#include "gameplay/missions/CarScriptForDertroyotherObj.h"
#include "gameplay/missions/DamaeController.h"
#include "gameplay/missions/MoveChar.h"
#include "gameplay/missions/VehicleDamageCount.h"

namespace game {

void RegisterMissions() {
    engine::Register<CarScriptForDertroyotherObj>();
    engine::Register<VehicleDamageCount>();
    engine::Register<MoveChar>();
    engine::Register<DamaeController>();
}

}  // namespace game
