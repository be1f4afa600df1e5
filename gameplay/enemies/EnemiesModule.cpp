/*
 * Makes one Register call per component type; a new enemy component needs its own line here before
 * content can name it.
 */
#include "gameplay/enemies/EnemiesModule.h"

#include "gameplay/enemies/EnemyBase.h"
#include "gameplay/enemies/EnemyController.h"
#include "gameplay/enemies/EnemyController1.h"
#include "gameplay/enemies/EnemyHealthReducer.h"
#include "gameplay/enemies/EnemyZones.h"
#include "gameplay/enemies/NoOfTimesAssistantLevelPlayed.h"

namespace game {

void RegisterEnemies() {
    // EnemyBase is abstract, so only its subclasses can be created.
    engine::Register<EnemyBase>();
    engine::Register<EnemyController>();
    engine::Register<EnemyController1>();
    engine::Register<MakeEnemyActive>();
    engine::Register<MakeEnemyInActive>();
    engine::Register<EnemyHealthReducer>();
    engine::Register<NoOfTimesAssistantLevelPlayed>();
}

}  // namespace game
