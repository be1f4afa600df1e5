// Filled images: how much of the rectangle each fill method draws, and which part.
#include "tests/engine/ui/UiTestScene.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/ImageFill.h"

#include <filesystem>

#include <cmath>

namespace {

using bt_test::RecordingSink;
using bt_test::UiFixture;
using engine::BuildFillTriangles;
using engine::FillMethod;
using engine::Vector2;

double Area(const std::vector<Vector2>& t) {
    double a = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        a += std::abs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                      (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) /
             2.0;
    return a;
}

// Whether a point lies in the drawn part (inside one of the triangles).
bool Covers(const std::vector<Vector2>& t, Vector2 p) {
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        auto side = [](Vector2 a, Vector2 b, Vector2 q) {
            return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        };
        const float d1 = side(t[i], t[i + 1], p), d2 = side(t[i + 1], t[i + 2], p),
                    d3 = side(t[i + 2], t[i], p);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

// The drawn area is the fill amount: for linear fills always, for radial ones where the amount cuts the
// sweep's squares symmetrically.
TEST(ImageFill, DrawnAreaIsTheFillAmount) {
    const FillMethod methods[] = {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90,
                                  FillMethod::Radial180, FillMethod::Radial360};
    for (FillMethod m : methods)
        for (int origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false})
                for (float amount : {0.0f, 0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                    if ((m == FillMethod::Horizontal || m == FillMethod::Vertical) && origin > 1) continue;
                    // Exact where the sweep's squares are cut symmetrically: every 1/2 of Radial90, 1/4 of
                    // Radial180, 1/8 of Radial360.
                    if (m == FillMethod::Radial90 && (amount == 0.125f || amount == 0.25f || amount == 0.75f))
                        continue;
                    if (m == FillMethod::Radial180 && amount == 0.125f) continue;
                    SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(m) << " origin "
                                                      << origin << (cw ? " cw " : " ccw ") << amount);
                    EXPECT_NEAR(Area(BuildFillTriangles(m, origin, amount, cw)), amount, 1e-5);
                }
}

TEST(ImageFill, LinearFillsGrowFromTheirOrigin) {
    const auto left = BuildFillTriangles(FillMethod::Horizontal, 0, 0.3f, true);
    EXPECT_TRUE(Covers(left, {0.05f, 0.5f}));
    EXPECT_FALSE(Covers(left, {0.35f, 0.5f}));
    const auto right = BuildFillTriangles(FillMethod::Horizontal, 1, 0.3f, true);
    EXPECT_TRUE(Covers(right, {0.95f, 0.5f}));
    EXPECT_FALSE(Covers(right, {0.65f, 0.5f}));
    const auto bottom = BuildFillTriangles(FillMethod::Vertical, 0, 0.3f, true);
    EXPECT_TRUE(Covers(bottom, {0.5f, 0.05f}));
    EXPECT_FALSE(Covers(bottom, {0.5f, 0.35f}));
    const auto top = BuildFillTriangles(FillMethod::Vertical, 1, 0.3f, true);
    EXPECT_TRUE(Covers(top, {0.5f, 0.95f}));
    EXPECT_FALSE(Covers(top, {0.5f, 0.65f}));
}

// Radial 360 from the bottom: a quarter clockwise covers the lower-left quarter (down, turning towards the
// left), counter-clockwise the lower-right one.
TEST(ImageFill, RadialFillsTurnFromTheirOriginInTheirDirection) {
    const auto cw = BuildFillTriangles(FillMethod::Radial360, 0, 0.25f, true);
    EXPECT_TRUE(Covers(cw, {0.2f, 0.2f}));
    EXPECT_FALSE(Covers(cw, {0.8f, 0.2f}));
    EXPECT_FALSE(Covers(cw, {0.2f, 0.8f}));
    const auto ccw = BuildFillTriangles(FillMethod::Radial360, 0, 0.25f, false);
    EXPECT_TRUE(Covers(ccw, {0.8f, 0.2f}));
    EXPECT_FALSE(Covers(ccw, {0.2f, 0.2f}));
    // From the top, clockwise: up, then right.
    const auto top = BuildFillTriangles(FillMethod::Radial360, 2, 0.25f, true);
    EXPECT_TRUE(Covers(top, {0.8f, 0.8f}));
    EXPECT_FALSE(Covers(top, {0.2f, 0.8f}));
    // Radial 90 from the bottom-left corner, clockwise: from the left edge towards the bottom edge.
    const auto r90 = BuildFillTriangles(FillMethod::Radial90, 0, 0.5f, true);
    EXPECT_TRUE(Covers(r90, {0.2f, 0.8f}));
    EXPECT_FALSE(Covers(r90, {0.8f, 0.2f}));
    // Radial 180 from the bottom, clockwise: from the left, over the top.
    const auto r180 = BuildFillTriangles(FillMethod::Radial180, 0, 0.5f, true);
    EXPECT_TRUE(Covers(r180, {0.2f, 0.3f}));
    EXPECT_FALSE(Covers(r180, {0.8f, 0.3f}));
}

// Radial fills measure angles: at 1/8 of Radial360 the drawn area is exactly one eighth of a square (a thin
// triangle from the centre to the bottom edge and its corner), not a strip.
TEST(ImageFill, RadialAmountIsAnAngle) {
    const auto eighth = BuildFillTriangles(FillMethod::Radial360, 0, 0.125f, true);
    EXPECT_NEAR(Area(eighth), 0.125, 1e-5);
    EXPECT_TRUE(Covers(eighth, {0.1f, 0.02f}));
    EXPECT_FALSE(Covers(eighth, {0.02f, 0.4f}));
    // Near 1 a sliver is left out, next to the origin on the side the fill ends.
    const auto most = BuildFillTriangles(FillMethod::Radial360, 0, 0.95f, true);
    EXPECT_NEAR(Area(most), 1.0 - 0.125 * std::tan(18.0 * M_PI / 180.0), 1e-4);
    EXPECT_FALSE(Covers(most, {0.52f, 0.01f}));
    EXPECT_TRUE(Covers(most, {0.45f, 0.01f}));
}

TEST(ImageFill, AmountsOutsideZeroToOneAreClamped) {
    EXPECT_TRUE(BuildFillTriangles(FillMethod::Radial360, 0, -0.5f, true).empty());
    EXPECT_TRUE(BuildFillTriangles(FillMethod::Horizontal, 0, NAN, true).empty());
    EXPECT_NEAR(Area(BuildFillTriangles(FillMethod::Radial180, 1, 7, true)), 1.0, 1e-6);
    EXPECT_NEAR(Area(BuildFillTriangles(FillMethod::Vertical, 1, 1.5f, true)), 1.0, 1e-6);
}

// End to end: a health bar (horizontal fill) on a canvas scaled 2x draws fillAmount of its rectangle on
// screen, from its left edge; a simple image draws all of it.
class ImageDrawing : public UiFixture {};

TEST_F(ImageDrawing, FilledImageDrawsItsFractionOfTheRectOnScreen) {
    SetScreen(2560, 1440);
    engine::RectTransform* canvas = MakeCanvas();
    engine::RectTransform* bar = MakeRect(canvas, "HealthBar", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 30});
    auto* image = bar->gameObject().AddComponent<engine::Image>();
    image->type = engine::ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = 0.4f;
    image->color = {0.8f, 0.1f, 0.1f, 1};
    RecordingSink sink;
    ui().Draw(sink, false);
    ASSERT_EQ(sink.triangles.size(), 1u);
    EXPECT_NEAR(sink.Area(), 0.4 * 600 * 60, 1e-2);
    float maxX = 0;
    for (auto& v : sink.triangles[0].vertices) {
        maxX = std::max(maxX, v.position.x);
        EXPECT_EQ(v.color, (engine::Color{0.8f, 0.1f, 0.1f, 1}));
    }
    EXPECT_NEAR(maxX, 40 + 0.4f * 600, 1e-3f);

    image->type = engine::ImageType::Simple;
    sink = {};
    ui().Draw(sink, false);
    EXPECT_NEAR(sink.Area(), 600 * 60, 1e-2);
    // An empty fill draws nothing.
    image->type = engine::ImageType::Filled;
    image->fillAmount = 0;
    sink = {};
    ui().Draw(sink, false);
    EXPECT_TRUE(sink.triangles.empty());
}

// preserveAspect fits a 2:1 sprite inside a square rectangle, placed by the pivot.
TEST_F(ImageDrawing, PreserveAspectFitsTheSpriteByThePivot) {
    const std::string content = dataDir + "/content";
    std::filesystem::create_directories(content + "/images");
    engine::Texture2D tex(4, 2);
    ASSERT_TRUE(engine::WritePng(content + "/images/wide.png", 4, 2, tex.rawData()));
    engine::Application::SetDataPath(content);
    engine::RectTransform* canvas = MakeCanvas();
    engine::RectTransform* rt = MakeRect(canvas, "Icon", {0, 0}, {0, 0}, {0.5f, 0}, {300, 100}, {200, 200});
    auto* image = rt->gameObject().AddComponent<engine::Image>();
    image->sprite = "wide";
    image->preserveAspect = true;
    ASSERT_NE(image->texture(), nullptr);
    const engine::Rect r = image->drawRect();  // local: pivot at the bottom middle
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.height, 100);
    EXPECT_FLOAT_EQ(r.x, -100);
    EXPECT_FLOAT_EQ(r.y, 0);  // a bottom pivot keeps the sprite on the bottom edge
    RecordingSink sink;
    ui().Draw(sink, false);
    EXPECT_NEAR(sink.Area(), 200 * 100, 1e-2);
    EXPECT_EQ(sink.triangles[0].texture, image->texture());
    image->preserveAspect = false;
    EXPECT_FLOAT_EQ(image->drawRect().height, 200);
}

}  // namespace
