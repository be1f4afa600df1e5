// UTF-8 decoding for text drawing. Malformed input never stops a text from showing: each bad byte (stray
// continuation, truncated or overlong sequence, surrogate, value past U+10FFFF) decodes to U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
