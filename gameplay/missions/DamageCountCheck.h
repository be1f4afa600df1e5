// The content check of damage counters: a `VehicleDamageCount` that starts at 0 or below would count its car
// as wrecked in the first frame of the level (ending "Level13" at once, say). Every scene and prefab that
// writes a `DamageCount` is read for such a value; each is reported with its file, object and field, and the
// game itself loads the content unchanged. Registered with --check-content by the missions module.
#pragma once

#include "engine/data/ContentProblem.h"

#include <vector>

namespace game {

std::vector<engine::ContentProblem> CheckDamageCounts();

}  // namespace game
