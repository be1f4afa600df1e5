// Camera maths: projections, round trips between screen, viewport and world, and main/draw order.
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "tests/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CameraTest : public bt_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterRenderModule();
        Screen::width = 1280;
        Screen::height = 720;
    }
    Camera* MakeCamera(const char* name, Vector3 pos, Vector3 euler) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(pos);
        go->transform().SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(Vector3 a, Vector3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

}  // namespace

TEST_F(CameraTest, ForwardIsTheScreenCentreAndAxesKeepTheirSense) {
    Camera* cam = MakeCamera("Cam", {0, 1, -10}, {0, 0, 0});
    ExpectNear(cam->WorldToScreenPoint({0, 1, 0}), {640, 360, 10}, 1e-2f, "ahead");
    // +X is right on screen and +Y is up (left-handed world, screen origin bottom-left).
    const Vector3 right = cam->WorldToScreenPoint({1, 1, 0}), up = cam->WorldToScreenPoint({0, 2, 0});
    EXPECT_GT(right.x, 640);
    EXPECT_NEAR(right.y, 360, 1e-2f);
    EXPECT_GT(up.y, 360);
    // A point behind the camera has negative depth.
    EXPECT_LT(cam->WorldToScreenPoint({0, 1, -20}).z, 0);
    // Vertical field of view: a point at the top edge of the view at distance 10 is 10 * tan(30°) above.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 1 + 10 * std::tan(30 * Mathf::Deg2Rad), 0}).y, 1, 1e-4f);
}

TEST_F(CameraTest, ScreenRaysAndScreenPointsRoundTrip) {
    struct Case {
        bool ortho;
        Rect rect;
        Vector3 pos, euler;
    };
    const Case cases[] = {
        {false, {0, 0, 1, 1}, {0, 1, -10}, {0, 0, 0}},
        {false, {0, 0, 1, 1}, {3, 8, -5}, {35, -20, 5}},
        {false, {0.7f, 0.6f, 0.25f, 0.35f}, {-2, 30, 4}, {90, 0, 0}},
        {true, {0, 0, 1, 1}, {0, 20, 0}, {90, 45, 0}},
        {true, {0.05f, 0.05f, 0.3f, 0.3f}, {1, 2, 3}, {10, 200, 0}},
    };
    const Vector3 screens[] = {{640, 360, 0}, {0, 0, 0}, {1279, 719, 0}, {100, 650, 0}, {900, 200, 0}};
    for (const auto& c : cases) {
        Camera* cam = MakeCamera("Cam", c.pos, c.euler);
        cam->orthographic = c.ortho;
        cam->orthographicSize = 7;
        cam->rect = c.rect;
        for (Vector3 s : screens) {
            const Ray ray = cam->ScreenPointToRay(s);
            EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-4f);
            for (float d : {1.0f, 7.5f, 40.0f}) {
                const Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(d));
                EXPECT_NEAR(back.x, s.x, 0.05f) << "ortho " << c.ortho << " d " << d;
                EXPECT_NEAR(back.y, s.y, 0.05f) << "ortho " << c.ortho << " d " << d;
            }
            // ScreenToWorldPoint at a depth lands on the same ray, at that depth in front of the camera.
            const Vector3 w = cam->ScreenToWorldPoint({s.x, s.y, 12});
            ExpectNear(cam->WorldToScreenPoint(w), {s.x, s.y, 12}, 0.05f, "ScreenToWorldPoint");
        }
        DestroyImmediate(&cam->gameObject());
    }
}

TEST_F(CameraTest, ViewportPointsAreRelativeToTheCameraRect) {
    Camera* cam = MakeCamera("Radar", {0, 50, 0}, {90, 0, 0});
    cam->rect = {0.75f, 0.5f, 0.25f, 0.5f};
    const Rect px = cam->pixelRect();
    EXPECT_FLOAT_EQ(px.x, 960);
    EXPECT_FLOAT_EQ(px.y, 360);
    EXPECT_FLOAT_EQ(px.width, 320);
    EXPECT_FLOAT_EQ(px.height, 360);
    EXPECT_FLOAT_EQ(cam->aspect(), 320.0f / 360.0f);
    ExpectNear(cam->ViewportToScreenPoint({0.5f, 0.5f, 3}), {1120, 540, 3}, 1e-3f, "centre");
    ExpectNear(cam->ScreenToViewportPoint({960, 360, 0}), {0, 0, 0}, 1e-5f, "corner");
    // Looking straight down: the point under the camera is the viewport centre.
    ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 50}, 1e-3f, "below");
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 50}), {0, 0, 0}, 1e-3f, "back");
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCameraAndDrawOrderFollowsDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera("A", {}, {});
    Camera* b = MakeCamera("B", {}, {});
    Camera* c = MakeCamera("C", {}, {});
    EXPECT_EQ(Camera::main(), nullptr);  // none is tagged
    b->gameObject().SetTag("MainCamera");
    c->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), c);
    b->SetEnabled(true);
    EXPECT_EQ(Camera::main(), b);
    b->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), c);

    a->depth = 5;
    c->depth = -1;
    b->gameObject().SetActive(true);
    b->depth = 5;
    const auto order = Camera::allCameras();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], c);
    EXPECT_EQ(order[1], a);  // same depth as b: creation order
    EXPECT_EQ(order[2], b);

    Destroy(&c->gameObject());
    Frames(1);
    EXPECT_EQ(Camera::main(), b);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}
