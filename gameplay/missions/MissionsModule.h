// Registers the mission components (the level's task manager, its objectives, timers and triggers; vehicle
// damage, impacts of thrown objects, movers, mesh damage) with the engine, so content can name them.
#pragma once

namespace game {
void RegisterMissions();
}
