// The log category of the service layer.
#pragma once

namespace game {
inline constexpr const char* kServicesLog = "services";
}
