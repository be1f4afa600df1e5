// Text: a UTF-8 string drawn in its rectangle with DejaVu Sans (normal or bold).
//
// `alignment` places the block in the rectangle (UpperLeft: from the top-left corner, MiddleCenter: centred,
// ...) and aligns lines to the same side. Lines wrap at the rectangle's width unless horizontalOverflow is
// Overflow; text taller than the rectangle overflows it. With resizeTextForBestFit the largest whole font
// size in [resizeTextMinSize, resizeTextMaxSize] whose layout fits the rectangle is used (the minimum when
// none fits).
//
// The font size is in canvas units: on screen it is scaled with the canvas (and with the object's scale), and
// the glyphs are distance fields, so text stays sharp at any size; the block is snapped to whole pixels. A
// rotated Text draws unrotated at its place (no UI here rotates text).
#pragma once

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public Graphic {
    BT_OBJECT(Text, Graphic)
public:
    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The font size the text is laid out at (fontSize, or the best fit).
    int fontSizeUsed();
    // The laid-out block in local units, at fontSizeUsed().
    const TextLayoutResult& layout();

    void Populate(UiDrawSink& sink, const Rect* clip, float alpha) override;
    void Reflect(Reflector& r) override;

private:
    struct Key {
        std::string text;
        int fontSize = 0, minSize = 0, maxSize = 0;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
        bool bestFit = false;
        float lineSpacing = 0;
        Vector2 rectSize;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey();
    void Relayout(const Key& key);

    Key key_;
    bool laidOut_ = false;
    int sizeUsed_ = 0;
    TextLayoutResult layout_;
};

}  // namespace engine

BT_ENUM_NAMES(engine::HorizontalWrapMode, {{"Wrap", 0}, {"Overflow", 1}})
