// UTF-8 decoding and text layout.
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Utf8, DecodesValidAndReplacesBrokenSequences) {
    struct Case {
        const char* name;
        std::string in;
        std::u32string out;
    };
    const Case cases[] = {
        {"ascii", "Go!", U"Go!"},
        {"two bytes", "h\xC3\xA9llo", U"h\u00E9llo"},
        {"three bytes", "\xE2\x9C\x93", U"\u2713"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"truncated at end", "a\xE2\x9C", U"a\uFFFD"},
        {"truncated before ascii",
         "\xE2\x9C"
         "z",
         U"\uFFFDz"},
        {"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead",
         "\xFF"
         "x",
         U"\uFFFDx"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.name;
}

TEST(TextLayout, AnchorPlacesTheBlockAndLinesAlign) {
    Font& f = Font::Get(FontStyle::Normal);
    ASSERT_TRUE(f.valid()) << "fonts-dejavu-core must be installed";
    TextLayoutSettings s;
    s.size = 20;
    s.anchor = TextAnchor::UpperLeft;
    TextLayoutResult ul = LayoutText(f, "Hello\nWorld wide", s);
    EXPECT_EQ(ul.lineCount, 2);
    ASSERT_FALSE(ul.quads.empty());
    float minX = 1e9f, maxY = -1e9f;
    for (const auto& q : ul.quads) {
        minX = std::min(minX, q.min.x);
        maxY = std::max(maxY, q.max.y);
    }
    // Upper-left anchor: the block hangs below and to the right of the origin.
    EXPECT_GE(minX, -3);
    EXPECT_LE(maxY, 0.5f);
    EXPECT_GT(ul.size.x, 0);
    EXPECT_NEAR(ul.size.y, (f.lineHeight() + f.ascent() - f.descent()) * 20, 0.5f);

    s.anchor = TextAnchor::MiddleCenter;
    TextLayoutResult mc = LayoutText(f, "Hello", s);
    float lo = 1e9f, hi = -1e9f;
    for (const auto& q : mc.quads) {
        lo = std::min(lo, q.min.x);
        hi = std::max(hi, q.max.x);
    }
    EXPECT_NEAR(lo + hi, 0, 2.0f);  // centred on the origin

    s.anchor = TextAnchor::UpperRight;
    TextLayoutResult ur = LayoutText(f, "a\nlonger line", s);
    // Right-aligned: both lines end at the origin, so the short line's only glyph ends near x = 0.
    EXPECT_NEAR(ur.quads.front().max.x, 0, 3.0f);
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
    Font& f = Font::Get(FontStyle::Bold);
    ASSERT_TRUE(f.valid());
    TextLayoutSettings s;
    s.size = 16;
    s.wrapWidth = 60;
    TextLayoutResult r = LayoutText(f, "one two three four five", s);
    EXPECT_GT(r.lineCount, 2);
    EXPECT_LE(r.size.x, 60 + 0.01f);
    // A word longer than the width is broken inside rather than overflowing for ever.
    TextLayoutResult w = LayoutText(f, "abcdefghijklmnopqrstuvwxyz", s);
    EXPECT_GT(w.lineCount, 1);
    EXPECT_LE(w.size.x, 60 + 0.01f);
    // Spaces and unknown glyphs produce no quads but take room; an empty text is empty.
    EXPECT_TRUE(LayoutText(f, "", s).quads.empty());
    EXPECT_EQ(LayoutText(f, "   ", s).quads.size(), 0u);
}
