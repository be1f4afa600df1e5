// The log category of engine/data: every line the module writes starts with it.
#pragma once

namespace engine {

inline constexpr const char* kDataLog = "data";

}  // namespace engine
