#include "engine/tween/TweenModule.h"

namespace engine {

void RegisterTweenModule() {}

}  // namespace engine
