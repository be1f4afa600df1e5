/*
 * Turns UTF-8 text into positioned glyph quads in two steps: BreakLines picks code point ranges
 * with their widths, then LayoutText places the glyphs of each range, top line first. Measuring is
 * done in multiples of the font size, and only the results are scaled by it.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/Utf8.h"

#include <algorithm>

namespace engine {

namespace {

struct Line {
    size_t begin, end;  // code point range, end exclusive, trailing break spaces excluded
    float width;
};

// Includes kerning with the following code point, even if that one later lands on another line.
float Advance(Font& f, const std::u32string& s, size_t i) {
    float a = f.GetGlyph(s[i]).advance;
    if (i + 1 < s.size()) a += f.Kerning(s[i], s[i + 1]);
    return a;
}

// Kerning stops inside the range, matching how LayoutText moves x, so alignment uses the width
// really drawn.
float Width(Font& f, const std::u32string& s, size_t b, size_t e) {
    float w = 0;
    for (size_t i = b; i < e; ++i)
        w += f.GetGlyph(s[i]).advance + (i + 1 < e ? f.Kerning(s[i], s[i + 1]) : 0);
    return w;
}

std::vector<Line> BreakLines(Font& f, const std::u32string& s, float wrap) {
    std::vector<Line> lines;
    size_t start = 0;
    // Equality is allowed so that empty text gives one empty line and "a\n" gives two lines.
    while (start <= s.size()) {
        size_t nl = s.find(U'\n', start);
        size_t paraEnd = nl == std::u32string::npos ? s.size() : nl;
        if (wrap <= 0) {
            lines.push_back({start, paraEnd, Width(f, s, start, paraEnd)});
        } else {
            size_t b = start;
            while (true) {
                float w = 0;
                size_t i = b, lastSpace = std::u32string::npos;
                while (i < paraEnd) {
                    float a = Advance(f, s, i);
                    if (s[i] == U' ') lastSpace = i;
                    // The i > b test keeps at least one code point per line, so a tiny wrap width
                    // still makes progress. Spaces never force a break; they may hang past the
                    // edge.
                    if (w + a > wrap && i > b && s[i] != U' ') break;
                    w += a;
                    ++i;
                }
                if (i >= paraEnd) {
                    lines.push_back({b, paraEnd, Width(f, s, b, paraEnd)});
                    break;
                }
                // With advances of 1, no kerning and wrap 5, "abc defg" overflows at 'e' and goes
                // back to the space, giving "abc" and "defg". A space at b itself is ignored,
                // since breaking there would give an empty line.
                size_t e = (lastSpace != std::u32string::npos && lastSpace > b) ? lastSpace : i;
                size_t next = e;
                while (next < paraEnd && s[next] == U' ') ++next;
                lines.push_back({b, e, Width(f, s, b, e)});
                b = next;
                // Only spaces were left, so no extra line is added for them.
                if (b >= paraEnd) break;
            }
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

TextLayoutResult LayoutText(Font& font, std::string_view utf8, const TextLayoutSettings& st) {
    TextLayoutResult out;
    const std::u32string s = DecodeUtf8(utf8);
    const float size = st.size;
    // Converted to font-size multiples: 300 at size 20 wraps at 15.
    const float wrap = st.wrapWidth > 0 ? st.wrapWidth / size : 0;
    std::vector<Line> lines = BreakLines(font, s, wrap);
    out.lineCount = static_cast<int>(lines.size());
    const float lineH = font.lineHeight() * st.lineSpacing;
    float blockW = 0;
    for (const auto& l : lines) blockW = std::max(blockW, l.width);
    // Block height: ascent of the first line to descent of the last.
    const float blockH = lines.empty() ? 0 : (lines.size() - 1) * lineH + font.ascent() - font.descent();
    out.size = {blockW * size, blockH * size};

    const int a = static_cast<int>(st.anchor);
    // Relies on the enum listing anchors row by row in threes: MiddleRight is 5, so col 2 and row
    // 1. The column also doubles as a TextAlignment value.
    const int col = a % 3, row = a / 3;
    TextAlignment align = st.alignFromAnchor ? static_cast<TextAlignment>(col) : st.alignment;
    // Block origin (its top-left corner) relative to the anchor point.
    const float left = -blockW * (col * 0.5f);
    const float top = blockH * (row == 0 ? 0.0f : row == 1 ? 0.5f : 1.0f);

    out.quads.reserve(s.size());
    // y is up, so the first baseline lies one ascent below the block's top.
    float baseline = top - font.ascent();
    for (const auto& l : lines) {
        // Left, centre and right take 0, half or all of the spare width: a line of 6 centred in a
        // block of 10 starts 2 in.
        float x = left + (blockW - l.width) * (static_cast<int>(align) * 0.5f);
        for (size_t i = l.begin; i < l.end; ++i) {
            const Font::Glyph& g = font.GetGlyph(s[i]);
            if (g.visible)
                out.quads.push_back({{(x + g.x0) * size, (baseline + g.y0) * size},
                                     {(x + g.x1) * size, (baseline + g.y1) * size},
                                     {g.u0, g.v0},
                                     {g.u1, g.v1}});
            x += g.advance + (i + 1 < l.end ? font.Kerning(s[i], s[i + 1]) : 0);
        }
        baseline -= lineH;
    }
    return out;
}

}  // namespace engine
