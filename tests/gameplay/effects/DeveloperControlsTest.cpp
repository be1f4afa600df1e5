// Developer and test controls: the frame-rate target, the drag mover's clamp, the ball's jump, the reset key,
// the orbit camera and the character joystick prototype.
#include "gameplay/effects/BallController.h"
#include "gameplay/effects/DevJoysticks.h"
#include "gameplay/effects/DeveloperControls.h"
#include "gameplay/effects/MouseorbitImproved.h"
#include "gameplay/effects/Move.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// Drives small developer components through fed input events and stepped frames, then checks
// transforms, velocities and static values. Each test builds its own objects, feeds input and runs
// frames, because a fed event reaches the components only when a frame runs. Components also get a
// frame to start before a test moves their object or reads their state. The frame-rate target is
// static, so it is reset around each test.
class DeveloperControlsTest : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
        // A value other than 60, so that the frame-rate test can tell that the component set it.
        engine::Application::targetFrameRate = -1;
    }
    void TearDown() override {
        // The target is static and would otherwise carry over into whichever test runs next.
        engine::Application::targetFrameRate = -1;
        EngineFixture::TearDown();
    }
    // Holds the key for one frame and releases it in the next, so a call costs two frames. Without
    // the release, a second call with the same key would not count as a new press.
    void Key(engine::KeyCode k) {
        engine::Input::Feed(engine::InputEvent::KeyChange(k, true));
        Frames(1);
        engine::Input::Feed(engine::InputEvent::KeyChange(k, false));
        Frames(1);
    }
};

TEST_F(DeveloperControlsTest, FpsHudAsksForSixtyFramesEvenWhenItSwitchesItselfOff) {
    // This object has no Text, so the component disables itself in its first frame, but the target
    // it set on waking stays in force.
    auto* bare = GameObject::Create("Hud")->AddComponent<game::FPSHUD>();
    EXPECT_EQ(engine::Application::targetFrameRate, 60);  // on waking
    Frames(1);
    EXPECT_FALSE(bare->enabled());
    EXPECT_EQ(engine::Application::targetFrameRate, 60);

    GameObject* withText = GameObject::Create("HudText");
    withText->AddComponent<engine::RectTransform>();
    withText->AddComponent<engine::Text>();
    // The Text is added first, so it is already there when the component looks for it.
    auto* shown = withText->AddComponent<game::FPSHUD>();
    Frames(1);
    EXPECT_TRUE(shown->enabled());
}

TEST_F(DeveloperControlsTest, DragMoverClampsWithItsOddlyNamedBounds) {
    struct Case {
        // minX and maxX go into MinValue and MaxValue, so in the first three cases minX is the
        // larger number.
        float minX, maxX;
        Vector3 start;
        float wantX;
    };
    // Max* are the lower bounds, Min* the upper ones; with MinValue below MaxValue x is pinned at MinValue.
    for (Case c : {Case{10, -10, {3, 0, 0}, 3}, Case{10, -10, {30, 0, 0}, 10}, Case{10, -10, {-30, 0, 0}, -10},
                   Case{-5, 5, {0, 0, 0}, -5}, Case{-5, 5, {20, 0, 0}, -5}}) {
        GameObject* go = GameObject::Create("Scroller");
        go->transform().SetPosition(c.start);
        auto* m = go->AddComponent<game::Move>();
        m->MinValue = c.minX;
        m->MaxValue = c.maxX;
        // Wide bounds in y keep that axis from being clamped while x is tested.
        m->MinValueY = 100;
        m->MaxValueY = -100;
        Frames(2);
        EXPECT_NEAR(go->transform().position().x, c.wantX, 1e-4f) << c.minX << " " << c.maxX << " " << c.start.x;
        // Removed at once, so that movers of earlier cases do not keep running beside the next
        // one.
        engine::DestroyImmediate(go);
    }
}

TEST_F(DeveloperControlsTest, DragMoverMovesAgainstThePointerThenCoasts) {
    GameObject* go = GameObject::Create("Scroller");
    auto* m = go->AddComponent<game::Move>();
    // Bounds far outside the distance covered, so that clamping cannot hide the drag or the
    // coasting.
    m->MinValue = m->MinValueY = 1000;
    m->MaxValue = m->MaxValueY = -1000;
    // The pointer is placed before the button goes down, so the drag starts from this point and
    // the first held frame adds no movement.
    engine::Input::Feed(engine::InputEvent::Move({100, 100}));
    engine::Input::Feed(engine::InputEvent::Button(0, true, {100, 100}));
    Frames(1);
    engine::Input::Feed(engine::InputEvent::Move({200, 100}));
    Frames(1);
    EXPECT_NEAR(go->transform().position().x, -1, 1e-4f);  // 100 px right: 1 unit left
    engine::Input::Feed(engine::InputEvent::Button(0, false, {200, 100}));
    Frames(1);
    const float released = go->transform().position().x;
    Frames(200);
    EXPECT_LT(go->transform().position().x, released);
    // Coasting keeps 0.95 of the speed each frame. Starting from at most 1 unit per frame, the
    // steps sum to less than 1 / (1 - 0.95) = 20 units, which bounds the distance after release.
    EXPECT_GT(go->transform().position().x, released - 1.0f / (1 - 0.95f));
}

TEST_F(DeveloperControlsTest, BallJumpsFromTheGroundAndLosesAJumpAskedForInTheAir) {
    GameObject* ground = GameObject::Create("Ground");
    // A box 1 unit high centred at -0.5 puts the ground's surface at y = 0.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({50, 1, 50});
    auto makeBall = [&](float height) {
        GameObject* ball = GameObject::Create("Ball");
        ball->transform().SetPosition({0, height, 0});
        ball->AddComponent<engine::SphereCollider>();
        ball->AddComponent<engine::Rigidbody>();
        // The ball gets its own heading object as parent, a separate object with no rotation of
        // its own.
        ball->AddComponent<game::BallController>()->parent = &GameObject::Create("Heading")->transform();
        return ball;
    };
    GameObject* high = makeBall(20);
    Frames(2);
    Key(engine::KeyCode::Space);
    Frames(2);  // the next physics step takes the request, or drops it
    // The request has been cleared although no jump came of it, so it cannot fire later when the
    // ball lands.
    EXPECT_FALSE(high->GetComponent<game::BallController>()->inputJump);
    EXPECT_LT(high->GetComponent<engine::Rigidbody>()->velocity().y, 0);  // still falling: no jump
    // Both balls stand at x = z = 0, so the falling one has to go before the next is made, or it
    // could land on it and would read the same key.
    engine::DestroyImmediate(high);

    GameObject* low = makeBall(0.5f);
    // Time to settle, because a jump is granted only once the physics steps have marked the ball
    // as grounded.
    Seconds(0.5f);
    ASSERT_TRUE(low->GetComponent<game::BallController>()->grounded);
    Key(engine::KeyCode::Space);
    Frames(2);
    EXPECT_GT(low->GetComponent<engine::Rigidbody>()->velocity().y, 5);
}

TEST_F(DeveloperControlsTest, ResetKeyPutsTheObjectBack) {
    GameObject* go = GameObject::Create("Crate");
    go->transform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 30, 0));
    go->AddComponent<game::Reset>();
    // The start pose is taken by the time this frame ends. Moving the crate earlier would make the
    // moved pose the one to return to.
    Frames(1);
    go->transform().SetPositionAndRotation({9, 9, 9}, Quaternion::Euler(40, 0, 0));
    // Another key must leave the crate where it is, which shows that the restore below is due to R
    // alone.
    Key(engine::KeyCode::T);
    EXPECT_NEAR(go->transform().position().x, 9, 1e-4f);
    Key(engine::KeyCode::R);
    EXPECT_NEAR((go->transform().position() - Vector3(1, 2, 3)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(go->transform().rotation(), Quaternion::Euler(0, 30, 0)), 0, 0.1f);
}

TEST_F(DeveloperControlsTest, OrbitCameraWrapsAndClampsItsPitchAndStandsBehindTheTarget) {
    struct Case {
        float angle, want;
    };
    // Whole turns are removed before clamping to -20..80: -400 + 360 = -40, which clamps to -20,
    // and 370 - 360 = 10. The angles 100 and -30 are within one turn and are only clamped, to 80
    // and -20.
    for (Case c : {Case{30, 30}, Case{-400, -20}, Case{370, 10}, Case{100, 80}, Case{-30, -20}})
        EXPECT_EQ(game::MouseorbitImproved::ClampAngle(c.angle, -20, 80), c.want) << c.angle;

    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({0, 1, 0});
    GameObject* cam = GameObject::Create("Cam");
    auto* orbit = cam->AddComponent<game::MouseorbitImproved>();
    orbit->target = &target->transform();
    Frames(1);
    // With yaw and pitch at 0 and a distance of 5, the camera stands 5 units behind the target on
    // z, at the target's height.
    EXPECT_NEAR((cam->transform().position() - Vector3(0, 1, -5)).magnitude(), 0, 1e-3f);
    const float before = orbit->x;
    engine::Input::Feed(engine::InputEvent::Move({10, 0}));  // 10 px right: yaw += 1 x 120 x 5 x 0.02 = 12
    Frames(1);
    EXPECT_NEAR(orbit->x - before, 12, 1e-3f);
    // Turning must move the camera around the target without changing its distance.
    EXPECT_NEAR(Vector3::Distance(cam->transform().position(), target->transform().position()), 5, 1e-3f);
}

TEST_F(DeveloperControlsTest, CharacterJoystickFollowsTheHeldPointerAndReturnsOnRelease) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    GameObject* area = GameObject::Create("Stick", &canvas->transform());
    auto* rt = area->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({200, 200});
    rt->SetAnchoredPosition({300, 300});
    GameObject* knob = GameObject::Create("Knob", &area->transform());
    knob->AddComponent<engine::RectTransform>();
    auto* stick = area->AddComponent<game::JoystickForCharControl>();
    stick->button = knob;
    Frames(1);
    const engine::Rect r = rt->worldRect();
    // Twice the width from the left edge is 1.5 widths from the centre, or 300 for a stick 200
    // wide, well past the limit of 100.
    const Vector2 right(r.x + r.width * 2, r.y + r.height / 2);  // beyond the right edge
    engine::Input::Feed(engine::InputEvent::Move(right));
    engine::Input::Feed(engine::InputEvent::Button(0, true, right));
    // The knob gets many frames to reach the pointer, and the values are then read with a
    // tolerance.
    Frames(30);
    EXPECT_NEAR(game::JoystickForCharControl::Xvalue(), 100, 0.5f);  // clamped at the right edge
    EXPECT_NEAR(game::JoystickForCharControl::Yvalue(), 0, 0.5f);
    engine::Input::Feed(engine::InputEvent::Button(0, false, right));
    Frames(1);
    // The value drops to exactly zero within one frame of the release, whereas the knob is given
    // 30 more frames to travel back to initPos.
    EXPECT_EQ(game::JoystickForCharControl::Xvalue(), 0);
    Frames(30);
    EXPECT_NEAR(knob->transform().localPosition().x, stick->initPos.x, 0.5f);
}

}  // namespace
