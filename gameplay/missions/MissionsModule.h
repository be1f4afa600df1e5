// Registers the mission components (the level's task manager, its objectives, timers and triggers) with the
// engine.
#pragma once

namespace game {
void RegisterMissions();
}
