// The log category of engine/nav: every line the module writes starts with it.
#pragma once

namespace engine::nav {

inline constexpr const char* kNavLog = "nav";

}  // namespace engine::nav
