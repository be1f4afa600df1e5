/*
 * Collects 2D primitives as one flat float array of triangle-list vertices plus a list of batches,
 * each covering a consecutive range of them. The Add methods first turn away empty input or an
 * empty clip, then call Use to count the vertices into a batch, then Push exactly that many. That
 * order matters, since a new batch starts at the current vertexCount().
 */
#include "engine/render/Draw2D.h"

#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

#include <cfloat>

namespace engine {

namespace {
constexpr float kModeSolid = 0, kModeTexture = 1, kModeText = 2;
}

void Draw2D::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    Clear();
}

void Draw2D::Clear() {
    data_.clear();
    batches_.clear();
}

// An empty texture or font slot is filled by the first primitive that needs it. A solid quad,
// sprite A, text in one font and sprite A again thus share a batch; sprite B then opens a second
// one.
void Draw2D::Use(const Texture2D* texture, Font* font, size_t vertices) {
    // Solid vertices ignore both textures and text ignores the sprite texture, so a batch only breaks when
    // a second, different texture of the same kind is needed.
    if (!batches_.empty()) {
        Batch& b = batches_.back();
        const bool texOk = !texture || !b.texture || b.texture == texture;
        const bool fontOk = !font || !b.font || b.font == font;
        if (texOk && fontOk) {
            if (texture) b.texture = texture;
            if (font) b.font = font;
            b.count += vertices;
            return;
        }
    }
    batches_.push_back({texture, font, vertexCount(), vertices});
}

void Draw2D::Push(Vector2 p, Vector2 uv, Color c, float mode, const Rect* clip) {
    // Without a clip the bounds are the float extremes, so the vertex layout stays the same either
    // way.
    const float cx0 = clip ? clip->xMin() : -FLT_MAX, cy0 = clip ? clip->yMin() : -FLT_MAX;
    const float cx1 = clip ? clip->xMax() : FLT_MAX, cy1 = clip ? clip->yMax() : FLT_MAX;
    // The number of values must equal kFloatsPerVertex, or vertexCount() and the batch ranges go
    // wrong.
    data_.insert(data_.end(), {p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a, mode, cx0, cy0, cx1, cy1});
}

void Draw2D::AddQuad(const Rect& r, Color color, const Texture2D* texture, const Rect& uv, const Rect* clip) {
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    AddQuad(corners, color, texture, uv, clip);
}

void Draw2D::AddQuad(const Vector2 (&c)[4], Color color, const Texture2D* texture, const Rect& uv,
                     const Rect* clip) {
    // Checked before Use, which would otherwise count six vertices that are never pushed.
    if (clip && (clip->width <= 0 || clip->height <= 0)) return;
    Use(texture, nullptr, 6);
    const float mode = texture ? kModeTexture : kModeSolid;
    const Vector2 t[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    for (int i : {0, 1, 2, 0, 2, 3}) Push(c[i], t[i], color, mode, clip);
}

void Draw2D::AddTriangles(const Vertex2D* v, size_t count, const Texture2D* texture, const Rect* clip) {
    // Drops an incomplete last triangle: 7 vertices become 6, and fewer than 3 draw nothing.
    count -= count % 3;
    if (!v || count == 0 || (clip && (clip->width <= 0 || clip->height <= 0))) return;
    Use(texture, nullptr, count);
    const float mode = texture ? kModeTexture : kModeSolid;
    for (size_t i = 0; i < count; ++i) Push(v[i].position, v[i].uv, v[i].color, mode, clip);
}

void Draw2D::AddText(Font& font, std::string_view utf8, Vector2 origin, const TextLayoutSettings& settings,
                     Color color, const Rect* clip) {
    if (!font.valid() || utf8.empty()) return;
    AddGlyphs(font, LayoutText(font, utf8, settings).quads, origin, color, clip);
}

void Draw2D::AddGlyphs(Font& font, const std::vector<GlyphQuad>& quads, Vector2 origin, Color color,
                       const Rect* clip) {
    if (quads.empty() || (clip && (clip->width <= 0 || clip->height <= 0))) return;
    Use(nullptr, &font, quads.size() * 6);
    for (const GlyphQuad& q : quads) {
        const Vector2 p[4] = {origin + q.min, origin + Vector2{q.max.x, q.min.y}, origin + q.max,
                              origin + Vector2{q.min.x, q.max.y}};
        // Same corner order as p, so each position gets its own uv.
        const Vector2 t[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
        for (int i : {0, 1, 2, 0, 2, 3}) Push(p[i], t[i], color, kModeText, clip);
    }
}

}  // namespace engine
