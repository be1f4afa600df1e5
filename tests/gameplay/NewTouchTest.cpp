// The movement stick: touch point to InputVector, the knob, centring and the first-press flag. The background
// is built the way the level HUD is: pivot at its lower right corner, knob anchored at its centre.
#include "gameplay/input/NewTouch.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "tests/EngineFixture.h"

#include <cmath>

using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;
using game::NewTouch;

namespace {

class NewTouchTest : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* canvasGo = engine::GameObject::Create("Canvas");
        canvasGo->AddComponent<engine::RectTransform>();
        canvasGo->AddComponent<engine::Canvas>();
        auto* bgGo = engine::GameObject::Create("Joystick", &canvasGo->transform());
        bg = bgGo->AddComponent<engine::RectTransform>();
        bg->SetAnchorMin({0, 0});
        bg->SetAnchorMax({0, 0});
        bg->SetPivot({1, 0});
        bg->SetSizeDelta({200, 160});
        bg->SetAnchoredPosition({400, 100});
        bgGo->AddComponent<engine::Image>();
        auto* knobGo = engine::GameObject::Create("Knob", &bgGo->transform());
        knob = knobGo->AddComponent<engine::RectTransform>();
        knob->SetAnchorMin({0.5f, 0.5f});
        knob->SetAnchorMax({0.5f, 0.5f});
        knobGo->AddComponent<engine::Image>();
        stick = bgGo->AddComponent<NewTouch>();
        Frames(1);  // Start takes the images
    }
    // A screen point at fractions (u, v) of the background (0, 0 lower left; 1, 1 upper right).
    engine::PointerEventData At(float u, float v) const {
        const engine::Rect r = bg->worldRect();
        engine::PointerEventData e;
        e.position = Vector2(r.x + u * r.width, r.y + v * r.height);
        return e;
    }
    static void ExpectVec(Vector3 got, Vector3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_EQ(got.y, 0.0f);
        EXPECT_NEAR(got.z, want.z, 1e-3f);
    }

    engine::RectTransform* bg = nullptr;
    engine::RectTransform* knob = nullptr;
    NewTouch* stick = nullptr;
};

TEST_F(NewTouchTest, TouchPointMapsToAVectorOfAtMostUnitLength) {
    struct Case {
        float u, v;
        Vector3 want;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {0.5f, 0.5f, {0, 0, 0}},     // centre: idle
        {1.0f, 0.5f, {1, 0, 0}},     // right edge, middle height
        {0.0f, 0.5f, {-1, 0, 0}},
        {0.5f, 1.0f, {0, 0, 1}},     // top: forward
        {1.0f, 1.0f, {d, 0, d}},     // corner: 45 degrees, length 1, not (1, 0, 1)
        {0.75f, 0.5f, {0.5f, 0, 0}},
        {3.0f, 0.5f, {1, 0, 0}},     // far beyond the background: full length in its direction
    };
    for (const Case& c : cases) {
        stick->OnDrag(At(c.u, c.v));
        SCOPED_TRACE(testing::Message() << c.u << "," << c.v);
        ExpectVec(NewTouch::InputVector(), c.want);
        EXPECT_LE(NewTouch::InputVector().magnitude(), 1.0f + 1e-5f);
    }
}

TEST_F(NewTouchTest, KnobFollowsTheVectorAndReleaseCentres) {
    stick->OnPointerDown(At(1.0f, 1.0f));
    const float d = std::sqrt(0.5f);
    EXPECT_NEAR(knob->anchoredPosition().x, d * 100, 1e-2f);
    EXPECT_NEAR(knob->anchoredPosition().y, d * 80, 1e-2f);
    // Released anywhere, even far outside the background.
    stick->OnPointerUp(At(-5, -5));
    ExpectVec(NewTouch::InputVector(), {0, 0, 0});
    EXPECT_EQ(knob->anchoredPosition(), Vector2(0, 0));

    stick->OnDrag(At(0.0f, 0.5f));
    stick->gameObject().SendMessage("MakeCentre");
    ExpectVec(NewTouch::InputVector(), {0, 0, 0});
    EXPECT_EQ(knob->anchoredPosition(), Vector2(0, 0));
}

TEST_F(NewTouchTest, FirstPressMovesTheFlagFromZeroToOneOnly) {
    for (int before : {0, 1, 2}) {
        PlayerPrefs::SetInt("FirstTimeClicked", before);
        stick->OnPointerDown(At(0.5f, 1.0f));
        EXPECT_EQ(PlayerPrefs::GetInt("FirstTimeClicked"), before == 0 ? 1 : before);
        // A tap already steers.
        ExpectVec(NewTouch::InputVector(), {0, 0, 1});
        stick->OnPointerUp(At(0.5f, 1.0f));
    }
}

TEST_F(NewTouchTest, CentringAfterTheHudIsGoneIsHarmless) {
    stick->OnDrag(At(1.0f, 0.5f));
    engine::Destroy(&stick->gameObject());
    Frames(1);
    EXPECT_FALSE(NewTouch::joystickImage());
    NewTouch::Centre();
    ExpectVec(NewTouch::InputVector(), {0, 0, 0});
}

}  // namespace
