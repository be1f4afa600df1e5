// The follow camera: its target, the pull-back while an object is held, damping and the short way round.
#include "gameplay/cameras/CamMovementControl.h"
#include "gameplay/cameras/MoveCamera.h"
#include "gameplay/cameras/OrbitCamera.h"
#include "gameplay/cameras/SmoothFollow.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"

using engine::PlayerPrefs;
using engine::Vector3;
using game::SmoothFollow;

namespace {

// Places cameras and their targets in code, changes a target, a preference or the input, runs
// frames and checks where the camera ends up. The SmoothFollow tests share MakeCamera, which
// prepares the selection and the target cubes before the component is added; the gliding, orbiting
// and touch-driven cameras are set up inside their own tests. Where a test is about a final
// position and not about easing, it raises the damping or sharpness to 1000 so that the camera
// arrives almost at once.
class CamerasTest : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
    }
    // A camera with SmoothFollow and two character targets (only the selected one is found).
    SmoothFollow* MakeCamera(int selected) {
        // The selection is stored and both cubes exist before the component is added, so its
        // lookup finds them whenever it runs.
        PlayerPrefs::SetInt("SelectedChar", selected);
        for (int n : {2, 5}) {
            auto* cube = engine::GameObject::Create(fmt::format("Player{}Cube", n));
            // Player2Cube stands at x = 20 and Player5Cube at x = 50.
            cube->transform().SetPosition(Vector3(n * 10.0f, 1, 0));
            targets[n] = cube;
        }
        auto* cam = engine::GameObject::Create("Main Camera");
        return cam->AddComponent<SmoothFollow>();
    }
    // Indexed by character number. MakeCamera fills entries 2 and 5; the others stay null.
    engine::GameObject* targets[10] = {};
};

TEST_F(CamerasTest, TargetIsTheSelectedCharactersCube) {
    SmoothFollow* f = MakeCamera(5);
    Frames(1);
    ASSERT_TRUE(f->target);
    EXPECT_EQ(f->target.get(), &targets[5]->transform());
}

TEST_F(CamerasTest, UnknownSelectionKeepsTheScenesTarget) {
    // There is no Player0Cube, so the lookup has nothing to put in place of the target assigned
    // below.
    SmoothFollow* f = MakeCamera(0);
    f->target = &targets[2]->transform();
    Frames(1);
    EXPECT_EQ(f->target.get(), &targets[2]->transform());
}

TEST_F(CamerasTest, PullBackFollowsTheLiftFlag) {
    struct Case {
        int lifted;
        bool throwLevel;
        float distance, height;
    };
    // ThrowLevel matters only while an object is held, where it raises the height from 2 to 3. The
    // last row follows a held one, so it also shows that distance and height go back.
    const Case cases[] = {{0, false, 1.8f, 0.6f}, {1, false, 4, 2}, {1, true, 4, 3}, {0, true, 1.8f, 0.6f}};
    SmoothFollow* f = MakeCamera(2);
    f->heightDamping = 1000;  // the height arrives within a frame
    for (const Case& c : cases) {
        // Changed while the camera is already running, so the flag has to be read again after the
        // start.
        PlayerPrefs::SetInt("LiftedTheObject", c.lifted);
        f->ThrowLevel = c.throwLevel;
        Frames(2);
        EXPECT_FLOAT_EQ(f->distance, c.distance);
        EXPECT_FLOAT_EQ(f->height, c.height);
        const Vector3 cam = f->transform().position(), t = targets[2]->transform().position();
        // The horizontal distance applies at once; the height follows its damping.
        EXPECT_NEAR(std::hypot(cam.x - t.x, cam.z - t.z), c.distance, 1e-3f);
        EXPECT_NEAR(cam.y, t.y + c.height, 1e-3f);
    }
}

TEST_F(CamerasTest, ZeroRotationDampingKeepsTheHeadingAndFollowsThePosition) {
    SmoothFollow* f = MakeCamera(2);
    f->rotationDamping = 0;
    f->heightDamping = 1000;
    f->transform().SetEulerAngles(Vector3(0, 30, 0));
    // The target faces 120 degrees, so a camera that turned with it would end up on a different
    // side from the one expected below.
    targets[2]->transform().SetEulerAngles(Vector3(0, 120, 0));
    Frames(3);
    // Behind the target along the camera's own (kept) heading of 30 degrees.
    const Vector3 back = engine::Quaternion::Euler(0, 30, 0) * Vector3::forward() * 1.8f;
    // The offset is 1.8 * (sin 30, cos 30) = (0.9, 1.56) in x and z; with the target at x = 20 the
    // camera belongs at about x = 19.1, z = -1.56.
    const Vector3 want = targets[2]->transform().position() - back;
    EXPECT_NEAR(f->transform().position().x, want.x, 1e-3f);
    EXPECT_NEAR(f->transform().position().z, want.z, 1e-3f);
    // Only the heading is frozen: a single frame must bring the camera to z = 40 - 1.56 = 38.44,
    // with no easing of the horizontal position.
    targets[2]->transform().SetPosition(Vector3(0, 1, 40));
    Frames(1);
    EXPECT_NEAR(f->transform().position().z, 40 - back.z, 1e-3f);
}

TEST_F(CamerasTest, HeadingTurnsTheShortWayAcrossNorth) {
    SmoothFollow* f = MakeCamera(2);
    f->rotationDamping = 2;
    // From 350 to 10 degrees is 20 degrees through north but 340 the other way. Blending the plain
    // numbers would take the long way.
    f->transform().SetEulerAngles(Vector3(0, 350, 0));
    targets[2]->transform().SetEulerAngles(Vector3(0, 10, 0));
    Frames(1);
    // The heading is about the target, so read the direction from camera to target.
    const Vector3 d = targets[2]->transform().position() - f->transform().position();
    // Atan2(x, z) measures from +z and gives -180 to 180, so a heading of 350 reads as -10 here.
    const float heading = engine::Mathf::Atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
    EXPECT_GT(heading, -10.0f);  // moved from -10 (350) towards +10 through 0, never round through 180
    EXPECT_LT(heading, 10.0f);
    Seconds(5);
    const Vector3 d2 = targets[2]->transform().position() - f->transform().position();
    EXPECT_NEAR(engine::Mathf::Atan2(d2.x, d2.z) * engine::Mathf::Rad2Deg, 10.0f, 0.5f);
}

TEST_F(CamerasTest, MoveCameraGlidesToItsPose) {
    auto* goal = engine::GameObject::Create("Goal");
    goal->transform().SetPosition(Vector3(10, 0, 0));
    goal->transform().SetEulerAngles(Vector3(0, 90, 0));
    auto* cam = engine::GameObject::Create("Cam")->AddComponent<game::MoveCamera>();
    cam->PosToMove = goal;
    cam->speedToMove = 2;
    cam->RotateSpeed = 30;
    Seconds(1);
    const float x = cam->transform().position().x;
    // Moving 2 units per second would reach only x = 2 by now. The bounds expect speedToMove to
    // act as an easing rate, quick at first and slowing near the goal.
    EXPECT_GT(x, 5.0f);
    EXPECT_LT(x, 10.0f);
    // At most 30 degrees per second.
    EXPECT_NEAR(cam->transform().eulerAngles().y, 30.0f, 1.0f);
    // The turn of 90 degrees is done after 3 s at 30 degrees per second; the rest of the wait lets
    // the easing position close to within 0.01.
    Seconds(10);
    EXPECT_NEAR(cam->transform().position().x, 10.0f, 1e-2f);
    EXPECT_NEAR(cam->transform().eulerAngles().y, 90.0f, 0.1f);
}

TEST_F(CamerasTest, OrbitCameraTakesOverFromWhereTheCameraIsAndPullsInFrontOfWalls) {
    auto* player = engine::GameObject::Create("Player");
    player->transform().SetPosition(Vector3(0, 0, 0));
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->transform().SetPosition(Vector3(0, 2, -3));  // 3 behind and 1 above the pivot (1 above the feet)
    auto* orbit = camGo->AddComponent<game::OrbitCamera>();
    orbit->SetEnabled(false);
    orbit->followSharpness = 1000;
    // The checks that follow come before any frame, so enabling alone has to work out distance,
    // yaw and pitch from the camera's present pose.
    orbit->SetEnabled(true);
    // From the pivot (0, 1, 0) the camera is 1 up and 3 back: the distance is sqrt(1 + 9) = 3.16
    // and the pitch asin(1 / 3.16), about 18.4 degrees.
    EXPECT_NEAR(orbit->distance, std::sqrt(10.0f), 1e-3f);
    EXPECT_NEAR(orbit->yaw, 0.0f, 1e-2f);
    EXPECT_NEAR(orbit->pitch, std::asin(1 / std::sqrt(10.0f)) * engine::Mathf::Rad2Deg, 1e-2f);
    Frames(1);
    // Taking over must not make the view jump: the first frame leaves the camera where it was.
    EXPECT_NEAR(Vector3::Distance(camGo->transform().position(), Vector3(0, 2, -3)), 0.0f, 1e-2f);

    // The target jumps: the camera follows the pivot at the same offset.
    player->transform().SetPosition(Vector3(0, 2, 0));
    Frames(2);
    // The pivot is now at y = 3, and the camera keeps its 1 unit above it.
    EXPECT_NEAR(camGo->transform().position().y, 4.0f, 1e-2f);

    // A wall between the pivot and the camera pulls the camera in front of it.
    auto* wall = engine::GameObject::Create("Wall");
    wall->transform().SetPosition(Vector3(0, 3, -1.5f));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(6, 6, 0.2f));
    Frames(1);
    // The wall is 0.2 thick around z = -1.5, so its face towards the pivot is at -1.4. The line to
    // the camera meets that face about 1.48 from the pivot, inside the 1.6 allowed below.
    EXPECT_GT(camGo->transform().position().z, -1.4f);
    EXPECT_LT(Vector3::Distance(camGo->transform().position(), Vector3(0, 3, 0)), 1.6f);
}

TEST_F(CamerasTest, TouchTrackerFollowsATouchBegunInTheUpperRightQuarter) {
    using engine::Input;
    using engine::InputEvent;
    auto* go = engine::GameObject::Create("CamControl");
    auto* label = engine::GameObject::Create("Touch1")->AddComponent<engine::Text>();
    auto* c = go->AddComponent<game::CamMovementControl>();
    c->Touch1 = label;
    Frames(1);
    EXPECT_FALSE(game::CamMovementControl::CanMoveFree());
    // -1 means that no touch is being tracked.
    EXPECT_EQ(c->temptouchid, -1);

    // Lower-left: not tracked.
    Input::Feed(InputEvent::Button(0, true, {100, 100}));
    Frames(1);
    EXPECT_EQ(c->temptouchid, -1);
    Input::Feed(InputEvent::Button(0, false, {100, 100}));
    Frames(1);

    Input::Feed(InputEvent::Button(0, true, {1000, 600}));
    Frames(1);
    // Mouse button 0 arrives as touch 0, a valid id, so code that tests for a tracked touch must
    // compare with -1 and not with zero.
    EXPECT_EQ(c->temptouchid, 0);
    EXPECT_EQ(label->text, "Moving");  // the frame it began counts as a move too
    Input::Feed(InputEvent::Move({1020, 590}));
    Frames(1);
    // The drag from (1000, 600) to (1020, 590) is 20 across and -10 up, scaled by 0.15 to 3 and
    // -1.5.
    EXPECT_NEAR(game::CamMovementControl::offset(), 20 * 0.15f, 1e-4f);
    EXPECT_NEAR(game::CamMovementControl::offset1(), -10 * 0.15f, 1e-4f);
    Input::Feed(InputEvent::Button(0, false, {1020, 590}));
    Frames(1);
    EXPECT_EQ(label->text, "End");
    EXPECT_EQ(c->temptouchid, -1);
    // Release does not zero the offset but cuts it to a hundredth, here from 3 to 0.03.
    EXPECT_NEAR(game::CamMovementControl::offset(), 20 * 0.15f * 0.01f, 1e-5f);
}

}  // namespace
