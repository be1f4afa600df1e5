// The log category of engine/input: every line the module writes starts with it.
#pragma once

namespace engine {

inline constexpr const char* kInputLog = "input";

}  // namespace engine
