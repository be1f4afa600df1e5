// RectTransform layout on overlay canvases: anchors, pivots, the canvas scaler at other screen sizes, and how
// the Transform and anchoredPosition stay in step (a tween moves the Transform; a resize moves the anchors).
#include "tests/engine/ui/UiTestScene.h"

#include "engine/ui/RectTransformUtility.h"

namespace {

using bt_test::UiFixture;
using engine::Rect;
using engine::RectTransform;
using engine::RectTransformUtility;
using engine::Vector2;
using engine::Vector3;

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

class RectLayout : public UiFixture {};

TEST_F(RectLayout, RootCanvasCoversTheScreenAndItsWorldSpaceIsPixels) {
    RectTransform* canvas = MakeCanvas();
    ExpectRect(canvas->rect(), -640, -360, 1280, 720);
    ExpectRect(canvas->worldRect(), 0, 0, 1280, 720);
    // A child at the centre anchor with no offset sits on the screen centre.
    RectTransform* box = MakeBox(canvas, "Box", {0, 0}, {100, 50});
    ExpectRect(box->worldRect(), 590, 335, 100, 50);
}

// Anchors and pivots place a child in its parent; cases run in a 400x200 panel whose lower-left corner is at
// screen (100, 100).
TEST_F(RectLayout, AnchorsAndPivotsPlaceTheRectangle) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "Panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
    ExpectRect(panel->worldRect(), 100, 100, 400, 200);
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Rect expected;  // screen pixels
    };
    const Case cases[] = {
        {"corner anchor, corner pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {110, 120, 50, 30}},
        {"top-right anchor, top-right pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {50, 30},
         {440, 250, 50, 30}},
        {"centre anchor, centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {40, 40},
         {280, 180, 40, 40}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 120, 380, 160}},
        {"stretched across, bottom pivot", {0, 1}, {1, 1}, {0.5f, 0}, {0, -60}, {0, 60}, {100, 240, 400, 60}},
        {"right-edge pivot at the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {0, 0},
         {100, 50},
         {200, 200, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* r = MakeRect(panel, c.what, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
        ExpectRect(r->worldRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        EXPECT_NEAR(r->anchoredPosition().x, c.pos.x, 1e-4f);
        EXPECT_NEAR(r->anchoredPosition().y, c.pos.y, 1e-4f);
    }
}

// The scaler keeps a 1280x720 layout proportional: a button anchored to the bottom-right corner stays in that
// corner and scales with the chosen match.
TEST_F(RectLayout, ScalerAtOtherScreenSizes) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1280, 720, 0, 1},      {2560, 1440, 0, 2},   {2560, 1440, 1, 2},
        {640, 360, 0.5f, 0.5f}, {1920, 720, 0, 1.5f}, {1920, 720, 1, 1},
        {1280, 1440, 0, 1},     {1280, 1440, 1, 2},   {1920, 720, 0.5f, 1.2247449f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " match " << c.match);
        SetScreen(c.w, c.h);
        RectTransform* canvas = MakeCanvas("Canvas", 0, c.match);
        RectTransform* button = MakeRect(canvas, "Jump", {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {120, 80});
        ui().UpdateLayout();
        ExpectRect(canvas->worldRect(), 0, 0, static_cast<float>(c.w), static_cast<float>(c.h));
        ExpectRect(canvas->rect(), -c.w / c.scale / 2, -c.h / c.scale / 2, c.w / c.scale, c.h / c.scale);
        ExpectRect(button->worldRect(), c.w - (20 + 120) * c.scale, 20 * c.scale, 120 * c.scale,
                   80 * c.scale);
        // In canvas units the layout is the reference one, measured from the canvas centre.
        ExpectRect(button->rectInCanvas(), c.w / c.scale / 2 - 140, -c.h / c.scale / 2 + 20, 120, 80);
        engine::DestroyImmediate(&canvas->gameObject());
    }
}

TEST_F(RectLayout, ScreenResizeKeepsAnchoredPositionsAndMovesTheTransforms) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* corner = MakeRect(canvas, "Corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100});
    ExpectRect(corner->worldRect(), 1170, 610, 100, 100);
    SetScreen(2560, 1440);
    Frames(1);  // the UI lays out every frame
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-10, -10}));
    ExpectRect(corner->worldRect(), 2340, 1220, 200, 200);
}

// A tween (or any code) moving the Transform moves the object on screen, and anchoredPosition follows it.
TEST_F(RectLayout, MovingTheTransformMovesTheObjectAndUpdatesAnchoredPosition) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "Panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
    RectTransform* box = MakeRect(panel, "Box", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    // World space is screen pixels: put the box at screen (300, 250).
    box->transform().SetPosition({300, 250, 0});
    Frames(1);
    ExpectRect(box->worldRect(), 300, 250, 10, 10);
    EXPECT_NEAR(box->anchoredPosition().x, 200, 1e-3f);
    EXPECT_NEAR(box->anchoredPosition().y, 150, 1e-3f);
    // Local moves count the same way, and the parent moving carries the child along.
    box->transform().SetLocalPosition(box->transform().localPosition() + Vector3{5, 0, 0});
    EXPECT_NEAR(box->anchoredPosition().x, 205, 1e-3f);
    panel->SetAnchoredPosition({0, 0});
    ExpectRect(box->worldRect(), 205, 150, 10, 10);
    // Scale acts around the pivot (here the lower-left corner).
    box->transform().SetLocalScale({2, 3, 1});
    ExpectRect(box->worldRect(), 205, 150, 20, 30);
}

TEST_F(RectLayout, ParentResizeMovesChildrenAtOnce) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "Panel", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
    RectTransform* topRight = MakeRect(panel, "TR", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});
    RectTransform* fill = MakeRect(panel, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    panel->SetSizeDelta({300, 100});
    ExpectRect(topRight->worldRect(), 280, 80, 20, 20);
    ExpectRect(fill->worldRect(), 5, 5, 290, 90);
}

TEST_F(RectLayout, ReparentingKeepsTheScreenPlace) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* a = MakeRect(canvas, "A", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    RectTransform* b = MakeRect(canvas, "B", {1, 1}, {1, 1}, {1, 1}, {-50, -50}, {300, 300});
    RectTransform* box = MakeRect(a, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    ExpectRect(box->worldRect(), 195, 195, 10, 10);
    box->transform().SetParent(&b->transform());
    Frames(1);
    ExpectRect(box->worldRect(), 195, 195, 10, 10);
    // Measured from B's centre anchor: B spans x 930..1230, y 370..670.
    EXPECT_NEAR(box->anchoredPosition().x, 200 - 1080, 1e-3f);
    EXPECT_NEAR(box->anchoredPosition().y, 200 - 520, 1e-3f);
}

TEST_F(RectLayout, InstantiateUnderAnotherParentKeepsAnchoredPosition) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* left = MakeRect(canvas, "Left", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {200, 0});
    RectTransform* right = MakeRect(canvas, "Right", {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {200, 0});
    RectTransform* item = MakeRect(left, "Item", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50});
    engine::GameObject* copy = engine::Instantiate(item->gameObject(), &right->transform());
    auto* c = copy->GetComponent<RectTransform>();
    EXPECT_EQ(c->anchoredPosition(), (Vector2{10, -10}));
    ExpectRect(c->worldRect(), 1090, 660, 50, 50);
    ExpectRect(item->worldRect(), 10, 660, 50, 50);
}

// ScreenPointToLocalPointInRectangle: local coordinates have the pivot at the origin; scale and rotation are
// undone; a rectangle scaled to nothing cannot take a point.
TEST_F(RectLayout, ScreenPointToLocalPointInRectangle) {
    RectTransform* canvas = MakeCanvas();
    // The joystick's arrangement: pivot at the lower right corner, so x runs -width..0 and y 0..height.
    RectTransform* pad = MakeRect(canvas, "Pad", {0, 0}, {0, 0}, {1, 0}, {300, 50}, {200, 100});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*pad, {200, 100}, nullptr, local));
    EXPECT_NEAR(local.x, -100, 1e-3f);
    EXPECT_NEAR(local.y, 50, 1e-3f);
    // Outside points map too (a drag beyond the pad keeps steering).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*pad, {400, 0}, local));
    EXPECT_NEAR(local.x, 100, 1e-3f);
    EXPECT_NEAR(local.y, -50, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*pad, {150, 60}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*pad, {301, 60}));

    // On a canvas scaled 2x the same layout maps the same local points.
    SetScreen(2560, 1440);
    Frames(1);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*pad, {400, 200}, local));
    EXPECT_NEAR(local.x, -100, 1e-3f);
    EXPECT_NEAR(local.y, 50, 1e-3f);
    SetScreen(1280, 720);
    Frames(1);

    // Rotated by 90 degrees about the pivot: local +x points up the screen.
    pad->transform().SetLocalEulerAngles({0, 0, 90});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*pad, {300, 80}, local));
    EXPECT_NEAR(local.x, 30, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    pad->transform().SetLocalEulerAngles({0, 0, 0});

    // Scaled to nothing (a ScaleFrom tween's first frame) or edge-on: no local point.
    pad->transform().SetLocalScale({0, 0, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*pad, {200, 100}, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*pad, {200, 100}));
    pad->transform().SetLocalScale({1, 1, 1});
    pad->transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*pad, {200, 100}, local));
}

}  // namespace
