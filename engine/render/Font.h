// Font: a TrueType face (DejaVu Sans from Debian's fonts-dejavu-core) with a glyph atlas that grows on
// demand.
//
// Glyphs are rasterised as signed distance fields at a fixed base size, so one atlas serves every text size,
// from small UI labels to large 3D text, with crisp edges (the shaders threshold the field). Any code point
// the face has can be drawn; the atlas fills lazily as texts ask for glyphs. When it is full, further new
// glyphs draw as nothing (one warning), which keeps a flood of distinct characters from costing more memory.
//
// Metrics are in units of the font size: multiply by the size in pixels (or world units) to place a glyph.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

enum class FontStyle { Normal, Bold };

class Font {
  public:
    struct Glyph {
        // Quad relative to the pen on the baseline, y up, in units of the font size.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Atlas coordinates (v up: v0 at the quad's bottom edge).
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
        bool visible = false;  // false for spaces, missing glyphs and glyphs that did not fit
    };

    // The shared font of a style, loaded on first use. A font whose file is missing logs one error and draws
    // nothing (valid() false) rather than failing the caller.
    static Font& Get(FontStyle style = FontStyle::Normal);
    // Loads a face from a file (tests and content fonts).
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool valid() const { return valid_; }
    const Glyph& GetGlyph(char32_t codepoint);
    float Kerning(char32_t left, char32_t right) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    // Renderer side: the atlas as a GL texture (single channel), uploading new glyphs first.
    unsigned GetNativeTexture();
    // Atlas size in texels (for the shaders' smoothing width).
    int atlasSize() const { return kAtlasSize; }
    // The distance-field spread in atlas texels and the base rasterisation size.
    static constexpr int kBaseSize = 48;
    static constexpr int kPadding = 6;

  private:
    static constexpr int kAtlasSize = 2048;

    bool Rasterise(char32_t cp, Glyph& g);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool valid_ = false;
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<uint8_t> atlas_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    int dirtyMinY_ = 0, dirtyMaxY_ = kAtlasSize;  // rows to upload, [min, max)
    bool warnedFull_ = false;
    unsigned glName_ = 0;
    uint64_t glGeneration_ = 0;  // the context generation glName_ belongs to
};

}  // namespace engine

// Member names for content (the UI Text and TextMesh both reflect a font style).
BT_ENUM_NAMES(engine::FontStyle, {{"Normal", 0}, {"Bold", 1}})
