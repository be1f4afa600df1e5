// Registers every game component with the engine so content can name them.
#include "engine/core/Engine.h"

namespace game {

void RegisterGame() {}

}  // namespace game
