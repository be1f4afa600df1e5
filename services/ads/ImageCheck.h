// Checks downloaded image bytes before they are kept: a PNG or JPEG whose header names a size within the
// limits. Runs on download worker threads (no engine state).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// False (with the reason) for bytes that are not a PNG or JPEG, or whose width x height exceeds `maxPixels`.
bool CheckImageBytes(const std::vector<uint8_t>& bytes, int maxPixels, std::string& why);

}  // namespace game
