#include "engine/input/InputModule.h"

namespace engine {

void RegisterInputModule() {}

}  // namespace engine
