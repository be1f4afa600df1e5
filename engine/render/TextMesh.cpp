/*
 * Turns the text fields into glyph quads and hands them to the renderer as world-space triangles.
 * Layout() caches its result beside a copy of the inputs that produced it, so size() and Submit()
 * lay the text out again only after one of them changes. bounds() is const and reads that cached
 * result as it stands.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/RenderDevice.h"

namespace engine {

const TextLayoutResult& TextMesh::Layout() {
    const float em = EmSize();
    // Color is absent from this test because Submit() writes it into the vertices, so recolouring
    // costs no new layout. laidEm_ starts at -1, which makes a default-sized mesh lay out on its
    // first call. As an example of em, characterSize 0.5 with fontSize 40 gives 2.
    if (text != laidText_ || em != laidEm_ || lineSpacing != laidSpacing_ || anchor != laidAnchor_ ||
        alignment != laidAlignment_ || fontStyle != laidStyle_) {
        TextLayoutSettings s;
        s.size = em;
        s.lineSpacing = lineSpacing;
        s.anchor = anchor;
        s.alignFromAnchor = false;
        s.alignment = alignment;
        layout_ = LayoutText(Font::Get(fontStyle), text, s);
        laidText_ = text;
        laidEm_ = em;
        laidSpacing_ = lineSpacing;
        laidAnchor_ = anchor;
        laidAlignment_ = alignment;
        laidStyle_ = fontStyle;
    }
    return layout_;
}

Vector2 TextMesh::size() { return Layout().size; }

// The box starts at the object's position, so before the first layout it is that single point.
Bounds TextMesh::bounds() const {
    // Layout needs the font; bounds are asked for rarely, so estimate from the last layout.
    Bounds b{transform().position(), {}};
    const Matrix4x4& m = transform().localToWorldMatrix();
    for (const auto& q : layout_.quads) {
        b.Encapsulate(m.MultiplyPoint3x4({q.min.x, q.min.y, 0}));
        b.Encapsulate(m.MultiplyPoint3x4({q.max.x, q.max.y, 0}));
    }
    return b;
}

void TextMesh::Submit(const RenderView& view) {
    if (text.empty()) return;
    Font& font = Font::Get(fontStyle);
    if (!font.valid()) return;
    const TextLayoutResult& l = Layout();
    if (l.quads.empty()) return;
    const Matrix4x4& m = transform().localToWorldMatrix();
    std::vector<WorldVertex> v;
    v.reserve(l.quads.size() * 6);
    for (const auto& q : l.quads) {
        const WorldVertex c[4] = {{m.MultiplyPoint3x4({q.min.x, q.min.y, 0}), q.uvMin, color},
                                  {m.MultiplyPoint3x4({q.max.x, q.min.y, 0}), {q.uvMax.x, q.uvMin.y}, color},
                                  {m.MultiplyPoint3x4({q.max.x, q.max.y, 0}), q.uvMax, color},
                                  {m.MultiplyPoint3x4({q.min.x, q.max.y, 0}), {q.uvMin.x, q.uvMax.y}, color}};
        // The corners run around the quad from min, and both triangles share the 0-2 diagonal; 10
        // glyph quads give 60 vertices.
        for (int i : {0, 1, 2, 0, 2, 3}) v.push_back(c[i]);
    }
    view.device.AddWorldTriangles(v.data(), v.size(), WorldMode::Text, nullptr, &font);
}

void TextMesh::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("text", text);
    r("fontSize", fontSize);
    r("characterSize", characterSize);
    r("color", color);
    r("anchor", anchor);
    r("alignment", alignment);
    r("lineSpacing", lineSpacing);
    r("fontStyle", fontStyle);
}

}  // namespace engine
