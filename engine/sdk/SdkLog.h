/*
 * Gives the SDK sources one shared prefix for log lines.
 */
#pragma once

namespace engine::sdk {
inline constexpr const char* kSdkLog = "sdk";
}
