// Draw2D: the screen-space drawing API the UI toolkit and the overlay layer draw through.
//
// Coordinates are pixels of the render target, origin at the bottom-left, y up (the scene model's screen
// space). Everything added in a pass is drawn in order (painter's order) when the pass ends; quads sharing a
// texture batch into one draw. Every primitive may carry a clip rectangle (pixels): parts outside it are not
// drawn, without splitting the batch. Colours are multiplied with the texture (white without one).
#pragma once

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Texture2D;
class Font;

struct Vertex2D {
    Vector2 position;
    Vector2 uv;
    Color color;
};

class Draw2D {
  public:
    int width() const { return width_; }
    int height() const { return height_; }

    // An axis-aligned rectangle, optionally textured with the `uv` sub-rectangle of `texture`.
    void AddQuad(const Rect& rect, Color color, const Texture2D* texture = nullptr,
                 const Rect& uv = {0, 0, 1, 1}, const Rect* clip = nullptr);
    // Any quad (rotated or skewed UI): corners bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const Vector2 (&corners)[4], Color color, const Texture2D* texture = nullptr,
                 const Rect& uv = {0, 0, 1, 1}, const Rect* clip = nullptr);
    // A triangle list (count a multiple of 3), for fills such as radial ones.
    void AddTriangles(const Vertex2D* vertices, size_t count, const Texture2D* texture = nullptr,
                      const Rect* clip = nullptr);
    // Text laid out with LayoutText around `origin` (settings.size in pixels).
    void AddText(Font& font, std::string_view utf8, Vector2 origin, const TextLayoutSettings& settings,
                 Color color, const Rect* clip = nullptr);
    // Glyph quads already laid out (offset by `origin`), for callers that cache layouts.
    void AddGlyphs(Font& font, const std::vector<GlyphQuad>& quads, Vector2 origin, Color color,
                   const Rect* clip = nullptr);

    size_t vertexCount() const { return data_.size() / kFloatsPerVertex; }

  private:
    friend class RenderDevice;
    static constexpr size_t kFloatsPerVertex = 13;  // pos 2, uv 2, colour 4, mode 1, clip 4
    struct Batch {
        const Texture2D* texture;
        Font* font;
        size_t first, count;  // vertices
    };
    void Begin(int width, int height);
    void Push(Vector2 p, Vector2 uv, Color c, float mode, const Rect* clip);
    void Use(const Texture2D* texture, Font* font, size_t vertices);
    void Clear();

    int width_ = 1, height_ = 1;
    std::vector<float> data_;
    std::vector<Batch> batches_;
};

}  // namespace engine
