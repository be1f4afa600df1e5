#pragma once

namespace engine {
inline constexpr const char* kNetLog = "net";
}
