// The character walker on real physics: running under the stick, the camera-relative move, the jump latch and
// its refusals, the animator's playback speed and the camera hand-over while airborne.
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"

#include "engine/anim/Animator.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/cameras/OrbitCamera.h"
#include "gameplay/cameras/SmoothFollow.h"
#include "gameplay/input/NewTouch.h"
#include "gameplay/walker/ThirdPersonCharacter.h"
#include "gameplay/walker/ThirdPersonUserControl.h"

#include <fmt/format.h>

using engine::Input;
using engine::InputEvent;
using engine::KeyCode;
using engine::PlayerPrefs;
using engine::Vector3;
using game::NewTouch;

namespace {

// Puts one character on a flat, level floor. The camera and the character are made by the tests
// themselves, because one test needs a scene with no main camera. Every test that wants both makes
// the camera first, so it already exists when the character goes live.
class WalkerScenario : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
        auto* ground = engine::GameObject::Create("Ground");
        // The box is 1 m thick and centred at y = -0.5, so its top lies at y = 0 and Pos().y reads
        // directly as height above the ground. The height checks depend on this.
        ground->transform().SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(200, 1, 200));
    }

    // A camera 4 m behind and `camHeight` above the start, looking at the character.
    void MakeCamera(float camHeight = 2) {
        camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition(Vector3(0, camHeight, -4));
        camera->transform().LookAt(Vector3(0, 1, 0));
        follow = camera->AddComponent<game::SmoothFollow>();
        follow->SetEnabled(false);  // keep the view fixed: the walker only switches it
        orbit = camera->AddComponent<game::OrbitCamera>();
        orbit->SetEnabled(false);
    }

    // Builds the object inactive and switches it on last, so it goes live only once the body,
    // capsule, animator, walker and control are all in place. `n` sets both the stored selection
    // and the animator controller, which keeps the two in agreement.
    void MakeCharacter(int n) {
        PlayerPrefs::SetInt("SelectedChar", n);
        auto* go = engine::GameObject::Create("Player");
        go->SetActive(false);
        body = go->AddComponent<engine::Rigidbody>();
        body->SetMass(1);  // the extra fall gravity is a force: its effect divides by the mass
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        // The centre at 0.9 is half the 1.8 height, so the capsule's bottom sits at the object's
        // origin and a standing character has y near 0. Change one of the two values and the other
        // must follow.
        capsule->SetCenter(Vector3(0, 0.9f, 0));
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        anim = go->AddComponent<engine::Animator>();
        anim->SetRuntimeAnimatorController(
            engine::Resources::Load<engine::AnimatorController>(fmt::format("Player{}Animator", n)));
        walker = go->AddComponent<game::ThirdPersonCharacter>();
        walker->m_GroundCheckDistance = 0.35f;
        go->AddComponent<game::ThirdPersonUserControl>();
        player = go;
        go->SetActive(true);
    }
    Vector3 Pos() const { return player->transform().position(); }

    engine::GameObject* camera = nullptr;
    engine::GameObject* player = nullptr;
    game::SmoothFollow* follow = nullptr;
    game::OrbitCamera* orbit = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Animator* anim = nullptr;
    game::ThirdPersonCharacter* walker = nullptr;
};

// From 9 m up and 4 m back, aimed at a point 1 m high, the view drops 8 m over 4 m, about 63
// degrees. The level part of its forward vector is then only 4 / sqrt(80), about 0.45. A move that
// kept that shortened length would fall far below the 4.4 m this test demands.
TEST_F(WalkerScenario, StickForwardRunsAtFullSpeedEvenWithTheCameraLookingDown) {
    MakeCamera(/*camHeight=*/9);  // steeply down at the character
    MakeCharacter(1);
    Seconds(0.5f);
    EXPECT_TRUE(walker->m_IsGrounded);
    NewTouch::InputVector() = Vector3(0, 0, 1);
    // The run-up lets the character reach a steady pace before the first sample. The window that
    // follows lasts exactly one second, so metres covered equal metres per second.
    Seconds(1.5f);
    const Vector3 a = Pos();
    Seconds(1.0f);
    const Vector3 b = Pos();
    // Player1Animator runs at 5 m/s of root motion.
    EXPECT_NEAR(b.z - a.z, 5.0f, 0.6f);
    EXPECT_NEAR(b.x - a.x, 0.0f, 0.2f);
    EXPECT_NEAR(b.y, 0.0f, 0.1f);
    EXPECT_NEAR(anim->GetFloat("Forward"), 1.0f, 0.05f);
}

// The camera looks along +Z with no sideways turn, so its right is world +X and the expected yaw
// is 90 degrees. The two seconds before sampling cover the turn and the run-up, leaving the last
// second to measure straight running.
TEST_F(WalkerScenario, StickRightTurnsTheCharacterAndRunsAlongTheCamerasRight) {
    MakeCamera();
    MakeCharacter(1);
    Seconds(0.3f);
    NewTouch::InputVector() = Vector3(1, 0, 0);
    Seconds(2.0f);
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 5.0f);
    const Vector3 a = Pos();
    Seconds(1.0f);
    EXPECT_GT(Pos().x - a.x, 4.0f);
}

TEST_F(WalkerScenario, KeyboardAxesSteerWhileTheStickIsIdle) {
    MakeCamera();
    MakeCharacter(1);
    Seconds(0.3f);
    // A fed key stays down until the matching release event, so one press drives the whole two
    // seconds. The stick vector is left untouched here.
    Input::Feed(InputEvent::KeyChange(KeyCode::W, true));
    Seconds(2.0f);
    Input::Feed(InputEvent::KeyChange(KeyCode::W, false));
    EXPECT_GT(Pos().z, 4.0f);
}

TEST_F(WalkerScenario, JumpRequestLeavesTheGroundAndHandsTheViewToTheOrbitCameraForCharacterOne) {
    MakeCamera();
    MakeCharacter(1);
    // MakeCamera leaves both camera scripts off. The follow script has to be running before the
    // jump, or there would be no view to hand over and nothing to see given back on landing.
    follow->SetEnabled(true);
    Seconds(0.5f);
    PlayerPrefs::SetInt("IsJump", 1);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("IsJump"), 0);  // consumed by the latch
    Seconds(0.3f);
    EXPECT_FALSE(walker->m_IsGrounded);
    EXPECT_GT(Pos().y, 1.0f);
    EXPECT_TRUE(orbit->enabled());
    EXPECT_FALSE(follow->enabled());
    EXPECT_FALSE(anim->GetBool("OnGround"));
    // 12 m/s up under twice the gravity: about 1.22 s in the air (at plain gravity it would be 2.45 s).
    Seconds(0.8f);
    // About 1.1 s after take-off the character must still be up, and 0.4 s later it must be down.
    // That brackets the 1.22 s flight, while a jump under plain gravity would still be airborne at
    // the second check.
    EXPECT_FALSE(walker->m_IsGrounded);
    Seconds(0.4f);  // landed
    EXPECT_TRUE(walker->m_IsGrounded);
    EXPECT_NEAR(Pos().y, 0.0f, 0.1f);
    EXPECT_FALSE(orbit->enabled());
    EXPECT_TRUE(follow->enabled());
}

// Each round builds a fresh camera and character and removes both at the end. The closing frame
// lets the two Destroy calls take effect before the next round adds another object tagged
// MainCamera.
TEST_F(WalkerScenario, OtherCharactersKeepTheFollowCameraThroughAJump) {
    for (int n : {2, 6, 7, 8, 9}) {
        MakeCamera();
        MakeCharacter(n);
        follow->SetEnabled(true);
        Seconds(0.5f);
        PlayerPrefs::SetInt("IsJump", 1);
        Seconds(0.3f);
        EXPECT_FALSE(walker->m_IsGrounded) << n;
        EXPECT_TRUE(follow->enabled()) << n;
        EXPECT_FALSE(orbit->enabled()) << n;
        engine::Destroy(player);
        engine::Destroy(camera);
        Frames(1);
    }
}

TEST_F(WalkerScenario, SpaceKeyJumps) {
    MakeCamera();
    MakeCharacter(2);
    Seconds(0.5f);
    // The key is held for a single frame and the test writes no IsJump request, so the height
    // reached must come from the key.
    Input::Feed(InputEvent::KeyChange(KeyCode::Space, true));
    Frames(1);
    Input::Feed(InputEvent::KeyChange(KeyCode::Space, false));
    Seconds(0.3f);
    EXPECT_GT(Pos().y, 1.0f);
}

TEST_F(WalkerScenario, JumpOutsideGroundedOrWhileCrouchingIsUsedUpWithoutAJump) {
    MakeCamera();
    MakeCharacter(1);
    Seconds(0.5f);
    // In an attack state.
    anim->CrossFade("Kick1", 0.01f, 0);
    // Gives the 0.01 s cross-fade time to finish, so the request arrives while the animator is in
    // the kick and not still leaving "Grounded".
    Seconds(0.1f);
    PlayerPrefs::SetInt("IsJump", 1);
    // An accepted jump is over 1 m high after the same 0.3 s, as the jump test above checks, so a
    // height under 0.1 m here clearly means a refusal.
    Seconds(0.3f);
    EXPECT_EQ(PlayerPrefs::GetInt("IsJump"), 0);
    EXPECT_LT(Pos().y, 0.1f);
    Seconds(2.0f);  // back in "Grounded": the used-up request does not come back
    EXPECT_LT(Pos().y, 0.1f);

    // Holding C: no jump, and the character neither crouches nor slows.
    Input::Feed(InputEvent::KeyChange(KeyCode::C, true));
    PlayerPrefs::SetInt("IsJump", 1);
    Seconds(0.3f);
    EXPECT_EQ(PlayerPrefs::GetInt("IsJump"), 0);
    EXPECT_LT(Pos().y, 0.1f);
    EXPECT_FALSE(anim->GetBool("Crouch"));
    Input::Feed(InputEvent::KeyChange(KeyCode::C, false));
}

TEST_F(WalkerScenario, PlaybackSpeedIsTheMultiplierOnlyWhileMovingOnTheGround) {
    MakeCamera();
    MakeCharacter(1);
    // A multiplier other than 1 makes the two cases distinguishable. It is set before the first
    // check, so reading 1.0 at rest shows that it is held back and not merely unset.
    walker->m_AnimSpeedMultiplier = 1.3f;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(anim->speed, 1.0f);
    NewTouch::InputVector() = Vector3(0, 0, 1);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(anim->speed, 1.3f);
    NewTouch::InputVector() = Vector3::zero();
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(anim->speed, 1.0f);
}

TEST_F(WalkerScenario, WithoutAMainCameraItWarnsAndMovesAlongTheWorldAxes) {
    MakeCharacter(1);
    // Turned to +X so that the character's own forward differs from world forward. If the stick
    // were read relative to the body, the run would go along X and the Z check would fail.
    player->transform().SetEulerAngles(Vector3(0, 90, 0));  // facing +X
    Frames(1);
    EXPECT_TRUE(log.Contains("Warning: no main camera found. Third person character needs a Camera tagged "
                             "\"MainCamera\", for camera-relative controls.",
                             engine::LogLevel::Warning));
    NewTouch::InputVector() = Vector3(0, 0, 1);  // world forward, whatever the character faces
    Seconds(3.0f);
    EXPECT_GT(Pos().z, 4.0f);
    // Yaw wraps at 360, so a plain difference would reject a good result: 358 degrees is only 2
    // away from 0, and DeltaAngle reports it that way.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(player->transform().eulerAngles().y, 0.0f), 0.0f, 5.0f);
}

}  // namespace
