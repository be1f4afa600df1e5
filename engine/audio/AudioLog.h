// The audio module's log category: every line it writes starts with "audio: ".
#pragma once

namespace engine {

inline constexpr const char* kAudioLog = "audio";

}  // namespace engine
