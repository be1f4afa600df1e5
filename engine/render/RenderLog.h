// The log category of engine/render: every line the module writes starts with it.
#pragma once

namespace engine {

inline constexpr const char* kRenderLog = "render";

}  // namespace engine
