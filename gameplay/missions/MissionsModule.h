// Registers the components of gameplay/missions/ (vehicle damage, impacts of thrown objects, movers, mesh damage)
// with the engine, so content can name them.
#pragma once

namespace game {
void RegisterMissions();
}
