// The UI drawn by the renderer: scene canvases in the UI pass, the overlay layer over them, sprites from
// content/images/ and crisp text. Renders offscreen (SDL_VIDEODRIVER=offscreen); skipped without GL.
#include "tests/engine/ui/UiTestScene.h"

#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <memory>

namespace {

using bt_test::UiFixture;
using engine::Color;
using engine::RectTransform;

// Draws into an offscreen context and reads the result back. A test builds its objects, calls
// Render, and then samples single pixels through At.
class UiRender : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Creating the context throws where there is no GL. GTEST_SKIP then returns from SetUp, so
        // the test body does not run and canvas stays null, but TearDown is still called.
        try {
            engine::GraphicsOptions o;
            o.mode = engine::GraphicsMode::Offscreen;
            context_ = std::make_unique<engine::GraphicsContext>(o);
        } catch (const engine::GraphicsError& e) {
            GTEST_SKIP() << "no offscreen GL: " << e.what();
        }
        engine::RenderSystem::Get().Attach(*context_);
        canvas = MakeCanvas();
    }
    void TearDown() override {
        // GPU copies go while the context lives.
        if (engine_) engine::RenderSystem::Get().Detach();
        UiFixture::TearDown();
        // Released last, after the renderer has been detached and the base fixture torn down.
        // After a skipped setup the pointer is already null and this does nothing.
        context_.reset();
    }
    std::vector<uint8_t> Render() {
        // The frame is kept in the member because At reads from there. The width has to match the
        // 1280 used in At's index.
        pixels = engine::RenderSystem::Get().RenderToPixels(1280, 720);
        return pixels;
    }
    // Needs a Render call first and a point inside the 1280x720 frame. Pixels take four bytes
    // each, row after row, with y counted up from the bottom: (540, 360) starts at byte (360 *
    // 1280 + 540) * 4 = 1845360.
    Color At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4;
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, pixels[i + 3] / 255.0f};
    }
    // The tolerance of 0.02 is about five steps of an 8-bit channel. Alpha is not compared, so
    // callers leave it out.
    static void ExpectColor(Color c, Color want) {
        EXPECT_NEAR(c.r, want.r, 0.02f);
        EXPECT_NEAR(c.g, want.g, 0.02f);
        EXPECT_NEAR(c.b, want.b, 0.02f);
    }

    std::unique_ptr<engine::GraphicsContext> context_;
    RectTransform* canvas = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_F(UiRender, CanvasesDrawInOrderWithTheOverlayOnTop) {
    // The panel covers x 440 to 840 and y 210 to 510.
    auto* panel = MakeBox(canvas, "Panel", {0, 0}, {400, 300});
    panel->GetComponent<engine::Image>()->color = {0.9f, 0.1f, 0.1f, 1};
    // The bar covers x 100 to 300. A fill of 0.25 ends at x = 150, so the sample at 120 is green
    // and the one at 160 is not.
    auto* bar = MakeRect(canvas, "Bar", {0, 0}, {0, 0}, {0, 0}, {100, 600}, {200, 40});
    auto* fill = bar->gameObject().AddComponent<engine::Image>();
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0.25f;
    fill->color = {0.1f, 0.8f, 0.1f, 1};
    // The toast is centred at (740, 360), inside the panel's area, so the colour at that point
    // tells which of the two was drawn last.
    auto* toast = MakeBox(&ui().overlay().rectTransform(), "Toast", {100, 0}, {100, 100});
    toast->GetComponent<engine::Image>()->color = {0.1f, 0.1f, 0.9f, 1};
    // A scene canvas sorted far above still stays under the overlay.
    canvas->GetComponent<engine::Canvas>()->sortingOrder = 30000;
    Render();
    ASSERT_FALSE(pixels.empty());
    ExpectColor(At(540, 360), {0.9f, 0.1f, 0.1f});
    ExpectColor(At(740, 360), {0.1f, 0.1f, 0.9f});
    ExpectColor(At(120, 620), {0.1f, 0.8f, 0.1f});
    EXPECT_LT(At(160, 620).g, 0.5f);  // past a quarter of the bar: not filled
}

TEST_F(UiRender, PressedButtonDarkensAndTextIsSharp) {
    auto* rt = MakeBox(canvas, "Play", {0, 0}, {300, 100});
    rt->GetComponent<engine::Image>()->color = {0.2f, 0.6f, 1, 1};
    auto* b = rt->gameObject().AddComponent<engine::Button>();
    // Without a fade, the pressed colour is fully there after a single frame.
    b->colors.fadeDuration = 0;
    // Anchors from (0, 0) to (1, 1) with a zero size delta make the label fill the button.
    auto* label = MakeRect(rt, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* text = label->gameObject().AddComponent<engine::Text>();
    text->text = "PLAY";
    text->fontSize = 48;
    text->fontStyle = engine::FontStyle::Bold;
    text->alignment = engine::TextAnchor::MiddleCenter;
    Frames(1);
    Render();
    // The button covers x 490 to 790, so this point lies near its left edge, clear of the centred
    // text, and shows the plain button colour.
    const Color normal = At(500, 330);
    ui().PointerDown(0, {640, 360});
    Frames(1);
    Render();
    const Color pressed = At(500, 330);
    EXPECT_LT(pressed.b, normal.b - 0.2f);
    // The label: white glyph pixels, and mostly fully on or off (sharp edges, not a blur).
    int white = 0, between = 0;
    for (int y = 330; y < 390; ++y)
        for (int x = 560; x < 720; ++x) {
            const Color c = At(x, y);
            // The button is blue with at most 0.2 red, so red alone separates glyph from
            // background. The band from 0.3 to 0.6 catches half-covered edge pixels, and values
            // between 0.6 and 0.9 go into neither count.
            if (c.r > 0.9f && c.g > 0.9f)
                ++white;
            else if (c.r > 0.3f && c.r < 0.6f)
                ++between;
        }
    EXPECT_GT(white, 500);
    EXPECT_LT(between, white / 2);
    ui().PointerUp(0, {640, 360});
}

TEST_F(UiRender, SpritesLoadFromContentImages) {
    namespace fs = std::filesystem;
    const std::string images = dataDir + "/content/images";
    fs::create_directories(images);
    engine::Texture2D tex(4, 4);
    // Two yellow rows and two cyan rows make a flipped image show up as swapped colours.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex.SetPixel(x, y, y < 2 ? Color{1, 1, 0, 1} : Color{0, 1, 1, 1});
    ASSERT_TRUE(engine::WritePng(images + "/stripes.png", 4, 4, tex.rawData()));
    // With the data path set, "stripes" resolves to images/stripes.png, so a sprite name carries
    // neither folder nor extension.
    engine::Application::SetDataPath(dataDir + "/content");
    auto* img = MakeBox(canvas, "Icon", {0, 0}, {200, 200})->GetComponent<engine::Image>();
    img->sprite = "stripes";
    ASSERT_NE(img->texture(), nullptr);
    Render();
    ExpectColor(At(640, 300), {1, 1, 0});  // bottom half of the sprite
    ExpectColor(At(640, 420), {0, 1, 1});
    // A missing sprite is reported and the image shows its colour.
    img->sprite = "missing";
    // Grey differs from both stripe colours, so a leftover of the old sprite could not pass the
    // check below.
    img->color = {0.5f, 0.5f, 0.5f, 1};
    Render();
    EXPECT_EQ(img->texture(), nullptr);
    ExpectColor(At(640, 360), {0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(log.Contains("missing", engine::LogLevel::Error));
}

}  // namespace
