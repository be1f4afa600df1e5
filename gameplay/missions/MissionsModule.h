// Registers the mission components with the engine: the level's task manager, its objectives, timers and
// triggers, vehicle damage, impacts of thrown objects, movers and mesh damage.
#pragma once

namespace game {
void RegisterMissions();
}
