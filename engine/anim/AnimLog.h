// The log category of engine/anim: every line the module writes starts with it.
#pragma once

namespace engine {

inline constexpr const char* kAnimLog = "anim";

}  // namespace engine
