/*
 * Loads a TrueType face, packs distance-field bitmaps of its glyphs into one atlas in memory, and
 * mirrors that atlas into a GL texture. GetGlyph caches the result for a code point and calls
 * Rasterise on a miss, which widens the range of dirty rows; GetNativeTexture uploads those rows
 * and empties the range. Glyphs for a draw therefore have to be requested before the texture is
 * fetched. The copy in memory is kept, so the texture can be rebuilt under a new graphics context.
 */
#include "engine/render/Font.h"

#include "engine/core/Debug.h"
#include "engine/render/GL.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderLog.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

// info points into the bytes of file, so that buffer has to stay alive and unmoved while the face
// is in use.
struct Font::Impl {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float scale = 0;  // font units -> base-size pixels
};

Font& Font::Get(FontStyle style) {
    static std::array<std::unique_ptr<Font>, 2> fonts;
    auto& f = fonts[style == FontStyle::Bold ? 1 : 0];
    if (!f)
        f = std::make_unique<Font>(style == FontStyle::Bold
                                       ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                       : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return *f;
}

Font::Font(const std::string& path) : impl_(std::make_unique<Impl>()), atlas_(kAtlasSize * kAtlasSize, 0) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("{}: font '{}' not found (install fonts-dejavu-core); texts will not show",
                        kRenderLog, path);
        return;
    }
    impl_->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (impl_->file.empty() || !stbtt_InitFont(&impl_->info, impl_->file.data(),
                                               stbtt_GetFontOffsetForIndex(impl_->file.data(), 0))) {
        Debug::LogError("{}: font '{}' is not a readable TrueType file; texts will not show", kRenderLog,
                        path);
        return;
    }
    // Scales ascent minus descent to 48 pixels; dividing by kBaseSize below makes that height 1 in
    // the stored metrics.
    impl_->scale = stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(kBaseSize));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
    const float em = impl_->scale / kBaseSize;
    ascent_ = asc * em;
    descent_ = desc * em;
    lineGap_ = gap * em;
    valid_ = true;
}

Font::~Font() {
    // A name from an earlier context may denote another texture in the current one, so the
    // generations have to match.
    if (glName_ && GraphicsContext::current() && glGeneration_ == GraphicsContext::generation())
        gl::DeleteTextures(1, &glName_);
}

const Font::Glyph& Font::GetGlyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    if (valid_) Rasterise(cp, g);
    // Failures are cached too, so they are not retried. The key is looked up afresh because
    // Rasterise may have added U+FFFD to the map.
    return glyphs_.emplace(cp, g).first->second;
}

bool Font::Rasterise(char32_t cp, Glyph& g) {
    const int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &adv, &lsb);
    const float em = impl_->scale / kBaseSize;
    // Set before the early returns, so spaces and glyphs that do not fit still move the pen.
    g.advance = adv * em;
    if (index == 0 && cp != 0) {
        // Not in the face: draw the replacement character's box if the face has one, else nothing.
        if (cp != U'\uFFFD') {
            // The check above ends the recursion when U+FFFD itself is absent.
            Glyph r = GetGlyph(U'\uFFFD');
            g = r;
        }
        return false;
    }
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // onedge 128 with 128/padding per pixel: the field spans exactly the padding on both sides of the edge.
    unsigned char* sdf = stbtt_GetGlyphSDF(&impl_->info, impl_->scale, index, kPadding, 128,
                                           128.0f / kPadding, &w, &h, &xoff, &yoff);
    if (!sdf) return false;  // blank glyph such as a space
    // Starts a new shelf when the row is full: at shelfX_ 2010 a glyph 40 wide needs 2051, so it
    // moves to x = 1, past the tallest glyph of the old shelf. The spare texel keeps linear
    // filtering from mixing neighbours.
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfX_ = 1;
        shelfY_ += shelfH_ + 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize || w + 2 > kAtlasSize) {
        if (!warnedFull_) Debug::LogWarning("{}: glyph atlas full; new characters will not show", kRenderLog);
        warnedFull_ = true;
        stbtt_FreeSDF(sdf, nullptr);
        return false;
    }
    // The atlas is stored bottom row first, so bitmap row r (top first) lands at atlas row y0 + h - 1 - r.
    const int ax = shelfX_, ay = shelfY_;
    for (int r = 0; r < h; ++r)
        std::memcpy(&atlas_[static_cast<size_t>(ay + h - 1 - r) * kAtlasSize + ax], sdf + r * w,
                    static_cast<size_t>(w));
    stbtt_FreeSDF(sdf, nullptr);
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    dirtyMinY_ = std::min(dirtyMinY_, ay);
    dirtyMaxY_ = std::max(dirtyMaxY_, ay + h);

    // w, h and the offsets include the padding. With yoff -30 and h 40 the quad spans y from
    // -0.208 to 0.625.
    const float inv = 1.0f / kBaseSize;
    g.x0 = xoff * inv;
    g.x1 = (xoff + w) * inv;
    g.y1 = -yoff * inv;  // stb's y grows down from the baseline
    g.y0 = -(yoff + h) * inv;
    g.u0 = static_cast<float>(ax) / kAtlasSize;
    g.u1 = static_cast<float>(ax + w) / kAtlasSize;
    g.v0 = static_cast<float>(ay) / kAtlasSize;
    g.v1 = static_cast<float>(ay + h) / kAtlasSize;
    g.visible = true;
    return true;
}

float Font::Kerning(char32_t a, char32_t b) const {
    if (!valid_) return 0;
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) *
           impl_->scale / kBaseSize;
}

unsigned Font::GetNativeTexture() {
    if (glGeneration_ != GraphicsContext::generation()) glName_ = 0;  // made under a context that is gone
    if (!glName_) {
        gl::GenTextures(1, &glName_);
        glGeneration_ = GraphicsContext::generation();
        gl::BindTexture(GL_TEXTURE_2D, glName_);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Sends the whole atlas, including glyphs made before this texture existed, so nothing is
        // left dirty.
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                       atlas_.data());
        dirtyMinY_ = kAtlasSize;
        dirtyMaxY_ = 0;
        return glName_;
    }
    if (dirtyMinY_ < dirtyMaxY_) {
        gl::BindTexture(GL_TEXTURE_2D, glName_);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Sends full-width rows, matching the atlas layout: a glyph of height 40 at row 1 uploads
        // rows 1 to 40.
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMinY_, kAtlasSize, dirtyMaxY_ - dirtyMinY_, GL_RED,
                          GL_UNSIGNED_BYTE, &atlas_[static_cast<size_t>(dirtyMinY_) * kAtlasSize]);
        // An empty range; the next glyph's std::min and std::max then set both ends.
        dirtyMinY_ = kAtlasSize;
        dirtyMaxY_ = 0;
    }
    return glName_;
}

}  // namespace engine
