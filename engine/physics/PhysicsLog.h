// The log category of engine/physics: every line the module writes starts with it.
#pragma once

namespace engine::physics {

inline constexpr const char* kPhysicsLog = "physics";

}  // namespace engine::physics
