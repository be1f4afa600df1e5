/*
 * Reads an image's size from its header bytes, without decoding pixels, and compares width times
 * height with the caller's limit. The PNG reader goes first and the JPEG walker runs only when it
 * declines.
 */
#include "services/ads/ImageCheck.h"

#include <fmt/format.h>

namespace game {

namespace {

// The caller makes sure that i + 3 lies inside the buffer.
uint32_t Be32(const std::vector<uint8_t>& b, size_t i) {
    return (uint32_t(b[i]) << 24) | (uint32_t(b[i + 1]) << 16) | (uint32_t(b[i + 2]) << 8) | b[i + 3];
}
uint32_t Be16(const std::vector<uint8_t>& b, size_t i) { return (uint32_t(b[i]) << 8) | b[i + 1]; }

bool PngSize(const std::vector<uint8_t>& b, uint32_t& w, uint32_t& h) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The height ends at byte 23, so 24 bytes cover every read below.
    if (b.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (b[i] != sig[i]) return false;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
    w = Be32(b, 16);
    h = Be32(b, 20);
    return true;
}

// Walks the JPEG segments up to the first start-of-frame marker, which holds the size.
bool JpegSize(const std::vector<uint8_t>& b, uint32_t& w, uint32_t& h) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t i = 2;
    // The furthest read is the width's second byte, at i + 8.
    while (i + 9 < b.size()) {
        if (b[i] != 0xFF) return false;
        const uint8_t marker = b[i + 1];
        // A marker may be preceded by extra 0xFF fill bytes; step over one at a time.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        const uint32_t len = Be16(b, i + 2);
        // C4, C8 and CC fall inside the range but do not start a frame.
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            h = Be16(b, i + 5);
            w = Be16(b, i + 7);
            return true;
        }
        if (len < 2) return false;
        // The length counts its own two bytes but not the marker: 16 at offset 2 leads to 20.
        i += 2 + len;
    }
    return false;
}

}  // namespace

bool CheckImageBytes(const std::vector<uint8_t>& bytes, int maxPixels, std::string& why) {
    uint32_t w = 0, h = 0;
    if (!PngSize(bytes, w, h) && !JpegSize(bytes, w, h)) {
        why = "not a PNG or JPEG image";
        return false;
    }
    // The product needs 64 bits: 65536 x 65536 would wrap to 0 in 32.
    if (w == 0 || h == 0 || static_cast<uint64_t>(w) * h > static_cast<uint64_t>(maxPixels)) {
        why = fmt::format("image size {}x{} is outside the limit of {} pixels", w, h, maxPixels);
        return false;
    }
    return true;
}

}  // namespace game
