// Registers the mission components (vehicles and their damage, impacts of thrown objects, movers, mesh damage)
// with the engine.
#pragma once

namespace game {
void RegisterMissions();
}
