// Rendering a small scene offscreen (SDL's offscreen driver on Mesa) and reading the pixels back.
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace engine;
using rendertest::Pixel;

namespace {

// Scene shared by the tests: a camera one unit up and six back, looking along +Z, so an object at
// (0, 1, 0) appears in the middle of the frame. Render() without arguments gives 320 x 180 pixels,
// and At counts y upwards from the bottom, which is why (160, 90) is the centre and (5, 175) lies
// in the sky at the top left.
class OffscreenRenderTest : public rendertest::OffscreenFixture {
  protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform().SetPosition({0, 1, -6});
        camera = camGo->AddComponent<Camera>();
        GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});
    }
    // Builds a unit cube. Tests that need another shape swap the mesh on the MeshFilter
    // afterwards, and the returned renderer gives access to the material and the object.
    MeshRenderer* Prim(const char* name, Vector3 pos, Color c, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(pos);
        go->SetLayer(layer);
        go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(PrimitiveType::Cube));
        auto* r = go->AddComponent<MeshRenderer>();
        r->material.color = c;
        return r;
    }
    // The pixel where a world point shows in the last frame rendered by the main camera.
    Pixel AtWorld(Vector3 w) const {
        const Vector3 p = ScreenPoint(w);
        // Clamping makes a point outside the view read the nearest edge pixel rather than index
        // past the buffer. Depth is ignored, so the pixel shows whatever is in front along that
        // line, not necessarily the point itself.
        return At(std::clamp(static_cast<int>(p.x), 0, width - 1),
                  std::clamp(static_cast<int>(p.y), 0, height - 1));
    }
    Vector3 ScreenPoint(Vector3 w) const {
        // WorldToScreenPoint scales by the global Screen size, which may differ from the size of
        // the rendered frame. With Screen at 1280 x 720 the centre would come out as (640, 360)
        // instead of (160, 90), so the frame's size is put in for the one call and the old values
        // are restored before returning.
        const int sw = Screen::width, sh = Screen::height;
        Screen::width = width;
        Screen::height = height;
        const Vector3 p = camera->WorldToScreenPoint(w);
        Screen::width = sw;
        Screen::height = sh;
        return p;
    }

    // Not owned; it belongs to the Main Camera object created in SetUp.
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(OffscreenRenderTest, DrawsTheSceneAndTheSky) {
    Prim("Box", {0, 1, 0}, {0.9f, 0.1f, 0.1f, 1});
    Frames(1);
    Render();
    // With a 60 degree view the front face, 5.5 units away, reaches about 14 pixels from the
    // centre (0.5 / 3.18 * 90), so the corner sample is well clear of the box.
    const Pixel centre = At(160, 90), corner = At(5, 175);
    EXPECT_GT(centre.r, 120);
    EXPECT_LT(centre.g, 80);
    EXPECT_LT(centre.b, 80);
    // Sky gradient above: bluish, not black, and not the box.
    EXPECT_GT(corner.b, 150);
    EXPECT_GT(corner.b, corner.r);
    // The frame is not one flat colour.
    int distinct = 0;
    // Four bytes per pixel, so the step of 4 * 97 stays on the red byte and takes every 97th
    // pixel, close to 600 samples. 97 does not divide the row width of 320, so the samples spread
    // over the columns. Pixel 0 is the reference and is skipped.
    for (size_t i = 4; i < pixels.size(); i += 4 * 97)
        distinct += pixels[i] != pixels[0] || pixels[i + 2] != pixels[2];
    EXPECT_GT(distinct, 10);
    EXPECT_GE(RenderSystem::Get().stats().drawCalls, 2);  // sky and the box
}

TEST_F(OffscreenRenderTest, CullingMaskAndDisabledRenderersHideObjects) {
    MeshRenderer* hidden = Prim("Hidden", {0, 1, 0}, {0.1f, 0.9f, 0.1f, 1}, 8);
    // The pale sky is high in red; the green box is not.
    auto boxShows = [&] {
        // Each call renders again, so a change made just before it is what the sample shows.
        Render();
        const Pixel p = At(160, 90);
        return p.g > 120 && p.r < 100;
    };
    // Clears only bit 8, the box's layer. The later -1 sets all the bits, which brings the box
    // back and proves that the mask alone had hidden it.
    camera->cullingMask = ~(1 << 8);
    EXPECT_FALSE(boxShows());
    camera->cullingMask = -1;
    EXPECT_TRUE(boxShows());
    hidden->SetEnabled(false);
    EXPECT_FALSE(boxShows());
    // The renderer is enabled again first, so the last check can fail only through the inactive
    // object.
    hidden->SetEnabled(true);
    hidden->gameObject().SetActive(false);
    EXPECT_FALSE(boxShows());
}

TEST_F(OffscreenRenderTest, SecondCameraDrawsIntoItsViewportOnTop) {
    Prim("Box", {0, 1, 0}, {0.9f, 0.1f, 0.1f, 1});
    auto* radarGo = GameObject::Create("Radar");
    radarGo->transform().SetPosition({0, 50, 0});
    radarGo->transform().SetEulerAngles({90, 0, 0});
    Camera* radar = radarGo->AddComponent<Camera>();
    // Cameras draw in order of depth, so the radar comes after the main camera and covers its
    // corner.
    radar->depth = 1;
    // On a 320 x 180 frame this is x 240 to 320 and y 135 to 180, with its centre at (280, 157.5).
    // The sample at (315, 175) falls inside it and (5, 175) outside.
    radar->rect = {0.75f, 0.75f, 0.25f, 0.25f};
    radar->clearFlags = CameraClearFlags::SolidColor;
    radar->backgroundColor = {0, 0, 0, 1};
    radar->orthographic = true;
    radar->orthographicSize = 20;
    radar->cullingMask = 1 << 9;  // nothing on that layer yet: only its clear shows
    Render();
    const Pixel inRadar = At(315, 175), outside = At(5, 175);
    EXPECT_LT(inRadar.r + inRadar.g + inRadar.b, 10);
    EXPECT_GT(outside.b, 150);
    // Unlit, so the yellow reaches the frame without depending on the angle of the sun.
    Prim("Marker", {0, 0, 0}, {1, 1, 0, 1}, 9)->material.lit = false;
    Render();
    // The view is 40 units high over 45 pixels, so the unit cube covers little more than one
    // pixel. Moving the radar, its rect or its size means working out this sample point again.
    const Pixel marker = At(280, 157);  // radar centre: the marker below it
    EXPECT_GT(marker.r, 200);
    EXPECT_GT(marker.g, 200);
    EXPECT_LT(marker.b, 60);
}

TEST_F(OffscreenRenderTest, InstancingKeepsManyPrimitivesToFewDrawCalls) {
    // A grid of 20 by 20 boxes in seven shades. They still have to share a draw call, so a colour
    // difference must not split a batch.
    for (int i = 0; i < 400; ++i)
        Prim("Box", {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) * 0.5f, 10},
             {0.2f + (i % 7) * 0.1f, 0.5f, 0.5f, 1});
    for (int i = 0; i < 50; ++i) {
        // i % 10 gives ten places, so five balls lie on top of one another at each; every one is
        // still a separate instance.
        MeshRenderer* s = Prim("Ball", {static_cast<float>(i % 10) - 5, 0.5f, 6}, {0.3f, 0.3f, 0.9f, 1});
        s->GetComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(PrimitiveType::Sphere));
    }
    Render();
    const RenderStats& st = RenderSystem::Get().stats();
    EXPECT_GT(st.meshInstances, 300);
    EXPECT_LE(st.drawCalls, 4);  // sky, cubes, spheres (+ nothing else)
}

TEST_F(OffscreenRenderTest, UiAndOverlayPassesDrawOnTopInOrder) {
    RenderSystem& rs = RenderSystem::Get();
    // Both passes only register callbacks here; the drawing happens inside Render. The lambdas
    // capture nothing, so they hold no reference to this test's locals.
    rs.SetUiPass([](Draw2D& d) { d.AddQuad(Rect{0, 0, 100, 100}, {0, 1, 0, 1}); });
    rs.SetOverlayPass([](Draw2D& d) {
        d.AddQuad(Rect{50, 50, 100, 100}, {1, 0, 0, 1});
        const Rect clip{0, 0, 20, 20};
        d.AddQuad(Rect{0, 0, 100, 100}, {0, 0, 1, 1}, nullptr, {0, 0, 1, 1}, &clip);
    });
    Render();
    // Each point isolates one rule: (30, 80) has only the UI quad, (75, 75) lies in both the green
    // and red quads so the later pass must win, (10, 10) is inside the 20 x 20 clip, and (30, 30)
    // is inside the blue quad but outside its clip.
    const Pixel ui = At(30, 80), over = At(75, 75), clipped = At(10, 10), clippedOut = At(30, 30);
    EXPECT_GT(ui.g, 250);
    EXPECT_LT(ui.r, 5);
    EXPECT_GT(over.r, 250);
    EXPECT_LT(over.g, 5);
    EXPECT_GT(clipped.b, 250);
    EXPECT_GT(clippedOut.g, 250);  // the clip kept the blue quad out
}

TEST_F(OffscreenRenderTest, ParticlesTextAndBlobShadowsShow) {
    auto* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(PrimitiveType::Plane));
    ground->AddComponent<MeshRenderer>()->material.color = {0.6f, 0.6f, 0.6f, 1};
    MeshRenderer* ball = Prim("Ball", {-1.5f, 1.5f, 0}, {0.2f, 0.2f, 0.8f, 1});
    ball->GetComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(PrimitiveType::Sphere));
    // The spot on the ground straight below the ball. The same pixel is compared with the shadow
    // off and on, so lighting and ground colour cancel out.
    const Vector3 under{-1.5f, 0, 0};
    Render();
    const Pixel before = AtWorld(under);
    ball->castsBlobShadow = true;
    Render();
    const Pixel after = AtWorld(under);
    EXPECT_LT(after.r + after.g + after.b, before.r + before.g + before.b - 60);
    // Nothing below (the ground gone): no shadow, and no stray disc in the air.
    ground->SetActive(false);
    Render();
    const Pixel noGround = AtWorld(under);
    // Switching the shadow off gives the reference for an empty scene below the ball. The two sums
    // must match exactly, since even a faint disc would change them.
    ball->castsBlobShadow = false;
    Render();
    const Pixel background = AtWorld(under);
    EXPECT_EQ(noGround.r + noGround.g + noGround.b, background.r + background.g + background.b);
    ground->SetActive(true);

    auto* fx = GameObject::Create("Fx");
    fx->transform().SetPosition({1.5f, 1, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Stopped while the start values are set. Zero speed and zero radius keep the particles on the
    // emitter's position, where the spark is sampled, and no frame is advanced after Emit, so the
    // picture depends on the five emitted here.
    ps->Stop();
    ps->startColor = {1, 0.8f, 0, 1};
    ps->startSize = 1.5f;
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->Play();
    ps->Emit(5);
    auto* label = GameObject::Create("Label");
    label->transform().SetPosition({0, 2.5f, 0});
    auto* text = label->AddComponent<TextMesh>();
    text->text = "BRAWL";
    text->anchor = TextAnchor::MiddleCenter;
    text->color = {0, 0, 0, 1};
    text->characterSize = 0.8f;
    Render();
    const Pixel spark = AtWorld({1.5f, 1, 0});
    EXPECT_GT(spark.r, 200);
    EXPECT_GT(spark.g, 150);
    EXPECT_LT(spark.b, 120);
    // Dark text pixels around the label's place against the bright sky.
    const Vector3 c = ScreenPoint({0, 2.5f, 0});
    int dark = 0;
    // At is used without clamping, so the window has to stay inside the frame. The label projects
    // to about (160, 129), which gives x 120 to 200 and y 117 to 141 of 320 x 180. Moving the
    // label much higher would run off the top.
    for (int x = static_cast<int>(c.x) - 40; x < static_cast<int>(c.x) + 40; ++x)
        for (int y = static_cast<int>(c.y) - 12; y < static_cast<int>(c.y) + 12; ++y)
            dark += At(x, y).r < 60 && At(x, y).b < 60;
    EXPECT_GT(dark, 20);
}

TEST_F(OffscreenRenderTest, ScreenshotWritesA1280x720Png) {
    Prim("Box", {0, 1, 0}, {0.9f, 0.5f, 0.1f, 1});
    const std::string path = dataDir + "/shot.png";
    // No Render call comes first: the capture draws its own frame, at its own size rather than the
    // 320 x 180 of the other tests.
    ASSERT_TRUE(RenderSystem::Get().CaptureScreenshot(path));
    std::ifstream f(path, std::ios::binary);
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of a vector.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Texture2D t;
    ASSERT_TRUE(t.LoadImage(bytes));
    EXPECT_EQ(t.width(), 1280);
    EXPECT_EQ(t.height(), 720);
    // The exact centre of the image, so the check holds whichever way up the rows are stored.
    const Color c = t.GetPixel(640, 360);
    EXPECT_GT(c.r, 0.5f);
    EXPECT_LT(c.b, 0.3f);
    // A missing folder is reported as false; the capture does not create it.
    EXPECT_FALSE(RenderSystem::Get().CaptureScreenshot(dataDir + "/no/such/dir/shot.png"));
}

TEST_F(OffscreenRenderTest, DistantRoundPrimitivesUseTheCoarseMesh) {
    MeshRenderer* ball = Prim("Ball", {0, 1, 0}, {0.3f, 0.3f, 0.9f, 1});
    ball->GetComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(PrimitiveType::Sphere));
    // Three indices make a triangle, the unit the render statistics use. The ball is the only mesh
    // in the scene, so the counts below can be compared exactly.
    const int full = static_cast<int>(Mesh::GetPrimitive(PrimitiveType::Sphere)->indexCount() / 3);
    const int coarse = static_cast<int>(Mesh::GetCoarsePrimitive(PrimitiveType::Sphere)->indexCount() / 3);
    // Keeps the test meaningful: if both meshes had similar counts, the statistics could not tell
    // which was drawn.
    ASSERT_LT(coarse, full / 2);
    Render();
    EXPECT_EQ(RenderSystem::Get().stats().triangles, full);
    ball->transform().SetPosition({0, 1, 150});
    Render();
    EXPECT_EQ(RenderSystem::Get().stats().triangles, coarse);
    // Boxes have one mesh whatever the distance, and meshes built in code are never swapped.
    EXPECT_EQ(Mesh::GetCoarsePrimitive(PrimitiveType::Cube), Mesh::GetPrimitive(PrimitiveType::Cube));
    EXPECT_EQ(Mesh::CoarseVersionOf(Mesh::CreatePrimitive(PrimitiveType::Sphere)), nullptr);
}

TEST_F(OffscreenRenderTest, SpritesAndLinesDraw) {
    auto* spriteGo = GameObject::Create("Sprite");
    spriteGo->transform().SetPosition({-1.5f, 1, 0});
    auto* sprite = spriteGo->AddComponent<SpriteRenderer>();
    auto tex = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) tex->SetPixel(x, y, x < 32 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    tex->Apply();
    sprite->SetTexture(tex);
    // 64 texels at 64 per unit span x from -2 to -1. The sample at -1.75 therefore reads texel
    // column 16, in the red half, and -1.25 reads column 48, in the blue half.
    sprite->pixelsPerUnit = 64;  // one unit wide
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->positions = {{1, 0.5f, 0}, {1, 1.5f, 0}};
    // Centred on x = 1, the line covers 0.85 to 1.15, so the sample at (1, 1, 0) is well inside
    // it.
    line->startWidth = line->endWidth = 0.3f;
    line->startColor = line->endColor = {0, 1, 0, 1};
    Render();
    const Pixel left = AtWorld({-1.75f, 1, 0}), right = AtWorld({-1.25f, 1, 0}), mid = AtWorld({1, 1, 0});
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 60);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 60);
    EXPECT_GT(mid.g, 200);
    EXPECT_LT(mid.r, 60);
    // Mirroring swaps the halves in place: column 16 now shows what was in column 47, so the left
    // sample turns blue.
    sprite->flipX = true;
    Render();
    EXPECT_GT(AtWorld({-1.75f, 1, 0}).b, 200);
}
