// Text layout in its rectangle: alignment, wrapping, best fit and scaling with the canvas.
#include "tests/engine/ui/UiTestScene.h"

#include "engine/ui/Text.h"

namespace {

using bt_test::RecordingSink;
using bt_test::UiFixture;
using engine::Rect;
using engine::RectTransform;
using engine::Text;

// The bounds of every glyph drawn.
Rect Bounds(const RecordingSink& sink) {
    // The box starts inside out so the first quad sets all four edges. With no quads the width and
    // height come back as -2e9, which fails a lower-bound size check.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& g : sink.glyphs)
        for (auto& q : g.quads) {
            x0 = std::min(x0, q.min.x);
            y0 = std::min(y0, q.min.y);
            x1 = std::max(x1, q.max.x);
            y1 = std::max(y1, q.max.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

class TextLayout : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // GTEST_SKIP returns from SetUp, so the canvas stays null, and the test body that would
        // use it does not run.
        if (!engine::Font::Get().valid()) GTEST_SKIP() << "DejaVu Sans is not installed";
        canvas = MakeCanvas();
    }
    // Anchors and pivot all sit at the lower-left corner, so r is in canvas units from the canvas
    // corner. On the 1280x720 screen these are also screen pixels, and the tests compare them
    // directly with Drawn().
    Text* MakeText(const std::string& s, Rect r, int size, engine::TextAnchor a) {
        RectTransform* rt = MakeRect(canvas, "Text", {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
        Text* t = rt->gameObject().AddComponent<Text>();
        t->text = s;
        t->fontSize = size;
        t->alignment = a;
        return t;
    }
    // A new sink for each call keeps quads from an earlier draw out of the bounds.
    Rect Drawn() {
        RecordingSink sink;
        ui().Draw(sink, false);
        return Bounds(sink);
    }
    RectTransform* canvas = nullptr;
};

TEST_F(TextLayout, AlignmentPlacesTheBlockInTheRectangle) {
    Text* t = MakeText("Score 120", {100, 100, 400, 100}, 30, engine::TextAnchor::UpperLeft);
    Rect r = Drawn();
    // The rectangle spans x 100..500 and y 100..200 with y pointing up, so the upper-left corner
    // is (100, 200) and the centre (300, 150).
    EXPECT_NEAR(r.xMin(), 100, 4);
    EXPECT_NEAR(r.yMax(), 200, 8);
    EXPECT_GT(r.height, 15);
    t->alignment = engine::TextAnchor::LowerRight;
    r = Drawn();
    EXPECT_NEAR(r.xMax(), 500, 4);
    EXPECT_NEAR(r.yMin(), 100, 10);
    t->alignment = engine::TextAnchor::MiddleCenter;
    r = Drawn();
    EXPECT_NEAR(r.center().x, 300, 3);
    EXPECT_NEAR(r.center().y, 150, 6);
}

TEST_F(TextLayout, LongTextWrapsAtTheRectangleWidth) {
    Text* t = MakeText("Lift the car and throw it at the boss before the time runs out", {100, 100, 300, 400},
                       24, engine::TextAnchor::UpperLeft);
    Rect r = Drawn();
    // The right edge is 100 + 300 = 400, with one pixel of slack.
    EXPECT_LE(r.xMax(), 401);
    EXPECT_GT(t->layout().lineCount, 2);
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    EXPECT_EQ(t->layout().lineCount, 1);
    EXPECT_GT(Drawn().xMax(), 500);
}

TEST_F(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    Text* t = MakeText("MISSION COMPLETE", {100, 100, 300, 60}, 14, engine::TextAnchor::MiddleCenter);
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 80;
    const int size = t->fontSizeUsed();
    // A result strictly between 14 and 80 shows that neither fontSize nor the upper limit was
    // simply taken over.
    EXPECT_GT(size, 14);
    EXPECT_LT(size, 80);
    const auto& fits = t->layout();
    EXPECT_LE(fits.size.x, 300.5f);
    EXPECT_LE(fits.size.y, 60.5f);
    // One size more would not fit.
    t->resizeTextMinSize = size + 1;
    // Equal limits leave best fit one size to choose, so layout() measures exactly size + 1.
    t->resizeTextMaxSize = size + 1;
    const auto& over = t->layout();
    EXPECT_TRUE(over.size.x > 300 || over.size.y > 60);
}

// Text scales with the canvas: on a 2560x1440 screen the same label is twice as large in pixels, and UTF-8
// text draws a glyph per character.
TEST_F(TextLayout, ScalesWithTheCanvas) {
    MakeText("Grüße", {100, 100, 400, 100}, 30, engine::TextAnchor::UpperLeft);
    RecordingSink small;
    ui().Draw(small, false);
    ASSERT_EQ(small.glyphs.size(), 1u);
    // The string is 7 bytes but 5 characters, since ü and ß take two bytes each.
    EXPECT_EQ(small.glyphs[0].quads.size(), 5u);
    SetScreen(2560, 1440);
    // The frame lays the canvas out at the new screen size before the second draw.
    Frames(1);
    RecordingSink big;
    ui().Draw(big, false);
    const Rect a = Bounds(small), b = Bounds(big);
    EXPECT_NEAR(b.width, 2 * a.width, 0.5f);
    EXPECT_NEAR(b.height, 2 * a.height, 0.5f);
    EXPECT_NEAR(b.xMin(), 2 * a.xMin(), 1.0f);
}

}  // namespace
