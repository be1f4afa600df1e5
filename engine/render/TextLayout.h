// Text layout shared by TextMesh (3D) and the UI's Text: UTF-8 in, glyph quads out.
//
// Coordinates are y up, in the caller's units (pixels for UI, world units for TextMesh): `size` is the font
// size in those units. The anchor says which point of the laid-out block sits at the origin, and also how
// each line is aligned within the block (left, centre or right column of the anchor). '\n' breaks lines;
// with wrapWidth > 0, lines also break at spaces (or inside a word longer than the width).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/render/Font.h"

#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left, Center, Right };

struct GlyphQuad {
    Vector2 min, max;      // corners of the quad
    Vector2 uvMin, uvMax;  // atlas coordinates
};

struct TextLayoutSettings {
    float size = 16;
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    // Horizontal alignment of lines within the block; defaults to the anchor's column.
    bool alignFromAnchor = true;
    TextAlignment alignment = TextAlignment::Left;
    float wrapWidth = 0;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    Vector2 size;  // width of the widest line, height of all lines
    int lineCount = 0;
};

TextLayoutResult LayoutText(Font& font, std::string_view utf8, const TextLayoutSettings& settings);

}  // namespace engine

// Member names for content (the UI Text and TextMesh both reflect these).
BT_ENUM_NAMES(engine::TextAnchor, {{"UpperLeft", 0},
                                   {"UpperCenter", 1},
                                   {"UpperRight", 2},
                                   {"MiddleLeft", 3},
                                   {"MiddleCenter", 4},
                                   {"MiddleRight", 5},
                                   {"LowerLeft", 6},
                                   {"LowerCenter", 7},
                                   {"LowerRight", 8}})
BT_ENUM_NAMES(engine::TextAlignment, {{"Left", 0}, {"Center", 1}, {"Right", 2}})
