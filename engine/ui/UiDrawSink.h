// UiDrawSink: where UI graphics put their geometry, in screen pixels (origin bottom-left, y up). The UI
// system hands graphics a sink over the renderer's Draw2D when it draws a frame; tests hand them a recording
// one, so what a graphic draws can be checked without a GL context.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"

#include <cstddef>
#include <vector>

namespace engine {

class Font;
class Texture2D;

class UiDrawSink {
public:
    virtual ~UiDrawSink() = default;
    // A triangle list (count a multiple of 3), textured when `texture` is set.
    virtual void AddTriangles(const Vertex2D* vertices, size_t count, const Texture2D* texture,
                              const Rect* clip) = 0;
    // Glyph quads already placed in screen pixels.
    virtual void AddGlyphs(Font& font, const std::vector<GlyphQuad>& quads, Color color,
                           const Rect* clip) = 0;
};

}  // namespace engine
