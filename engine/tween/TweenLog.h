// The log category of engine/tween: every line the module writes starts with it.
#pragma once

namespace engine {

inline constexpr const char* kTweenLog = "tween";

}  // namespace engine
