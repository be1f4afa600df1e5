// The log category of engine/ui: every line the module writes starts with it.
#pragma once

namespace engine::ui {

inline constexpr const char* kUiLog = "ui";

}  // namespace engine::ui
