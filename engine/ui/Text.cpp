/*
 * Draws a string in two stages: a cached layout in local units, and a placement of its glyph quads
 * in screen pixels at each draw. The layout is checked when it is asked for, by comparing a key of
 * its inputs with the key of the last run, so the public fields can be changed without telling the
 * component. Populate asks for the layout, transforms a copy of the quads and hands them to the
 * sink.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawSink.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// The size is a parameter because the best-fit search tries sizes other than fontSize.
TextLayoutSettings Settings(const Text& t, float size, float rectWidth) {
    TextLayoutSettings s;
    s.size = size;
    s.lineSpacing = t.lineSpacing;
    s.anchor = t.alignment;
    // A rectangle of no width cannot wrap anything: its text keeps its own lines.
    s.wrapWidth = t.horizontalOverflow == HorizontalWrapMode::Wrap && rectWidth > 0 ? rectWidth : 0;
    return s;
}

// The point of the rectangle the layout's anchor sits on.
Vector2 AnchorPoint(const Rect& r, TextAnchor a) {
    // Relies on the anchors being numbered row by row from the upper left, three to a row. Value 5
    // gives column 2 and row 1: in a 100 x 40 rectangle at the origin that is (100, 20), the
    // middle of the right edge.
    const int i = static_cast<int>(a), col = i % 3, row = i / 3;
    return {r.x + r.width * (col * 0.5f), r.yMax() - r.height * (row * 0.5f)};
}

}  // namespace

// Anything that affects the layout must be in the key, or a change to it would leave the old
// layout in use.
Text::Key Text::CurrentKey() {
    Key k;
    k.text = text;
    k.fontSize = fontSize;
    k.minSize = resizeTextMinSize;
    k.maxSize = resizeTextMaxSize;
    k.style = fontStyle;
    k.alignment = alignment;
    k.wrap = horizontalOverflow;
    k.bestFit = resizeTextForBestFit;
    k.lineSpacing = lineSpacing;
    // Only the size matters: moving the rectangle is handled by Populate and needs no new layout.
    k.rectSize = rectTransform().rect().size();
    return k;
}

void Text::Relayout(const Key& key) {
    Font& font = Font::Get(fontStyle);
    const Rect r = rectTransform().rect();
    int size = std::max(fontSize, 0);
    if (resizeTextForBestFit) {
        // Negative limits count as 0, and a maximum below the minimum is raised to it. Starting
        // from the minimum leaves that size when none fits.
        int lo = std::max(resizeTextMinSize, 0), hi = std::max(resizeTextMaxSize, lo);
        size = lo;
        // The block grows with the size, so the largest size that fits is found by bisection.
        while (lo <= hi) {
            // For 10..40 the first try is 25; if it fits the next is 33, and if that does not, 29.
            // The 31 sizes take at most five layouts.
            const int mid = lo + (hi - lo) / 2;
            const TextLayoutResult l =
                LayoutText(font, text, Settings(*this, static_cast<float>(mid), r.width));
            // The small margin keeps rounding from rejecting a block that exactly fills the
            // rectangle.
            if (l.size.x <= r.width + 0.01f && l.size.y <= r.height + 0.01f) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    sizeUsed_ = size;
    layout_ = font.valid() && !text.empty()
                  ? LayoutText(font, text, Settings(*this, static_cast<float>(size), r.width))
                  : TextLayoutResult{};
    key_ = key;
    laidOut_ = true;
}

const TextLayoutResult& Text::layout() {
    Key k = CurrentKey();
    if (!laidOut_ || !(k == key_)) Relayout(k);
    return layout_;
}

int Text::fontSizeUsed() {
    // sizeUsed_ is only brought up to date by a layout, so one is requested first.
    layout();
    return sizeUsed_;
}

void Text::Populate(UiDrawSink& sink, const Rect* clip, float alpha) {
    Color c = drawColor();
    c.a *= alpha;
    if (c.a <= 0 || text.empty()) return;
    Font& font = Font::Get(fontStyle);
    if (!font.valid()) return;
    const TextLayoutResult& l = layout();
    if (l.quads.empty()) return;
    const Matrix4x4& m = transform().localToWorldMatrix();
    const Vector2 origin = AnchorPoint(rectTransform().rect(), alignment);
    // Snap the block to whole pixels: distance-field glyphs stay sharpest on the pixel grid.
    const Vector3 wo = m.MultiplyPoint3x4({origin.x, origin.y, 0});
    // A block at (10.3, 20.8) is shifted by (-0.3, +0.2). All quads get the same shift, so the
    // spacing between glyphs is kept.
    const Vector2 snap{std::round(wo.x) - wo.x, std::round(wo.y) - wo.y};
    std::vector<GlyphQuad> quads;
    quads.reserve(l.quads.size());
    // Each quad is a copy, because the cached layout must stay in local units for later draws.
    for (GlyphQuad q : l.quads) {
        const Vector3 a = m.MultiplyPoint3x4({origin.x + q.min.x, origin.y + q.min.y, 0});
        const Vector3 b = m.MultiplyPoint3x4({origin.x + q.max.x, origin.y + q.max.y, 0});
        q.min = Vector2{a.x, a.y} + snap;
        q.max = Vector2{b.x, b.y} + snap;
        // A mirrored scale flips the quad: keep min below max and flip the atlas coordinates with it.
        if (q.min.x > q.max.x) {
            std::swap(q.min.x, q.max.x);
            std::swap(q.uvMin.x, q.uvMax.x);
        }
        if (q.min.y > q.max.y) {
            std::swap(q.min.y, q.max.y);
            std::swap(q.uvMin.y, q.uvMax.y);
        }
        quads.push_back(q);
    }
    sink.AddGlyphs(font, quads, c, clip);
}

void Text::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("text", text);
    r("fontSize", fontSize);
    r("fontStyle", fontStyle);
    r("alignment", alignment);
    r("lineSpacing", lineSpacing);
    r("horizontalOverflow", horizontalOverflow);
    r("resizeTextForBestFit", resizeTextForBestFit);
    r("resizeTextMinSize", resizeTextMinSize);
    r("resizeTextMaxSize", resizeTextMaxSize);
}

}  // namespace engine
