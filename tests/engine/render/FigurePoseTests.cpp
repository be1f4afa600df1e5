// FigurePose: state names to poses, and limbs that move the way each pose should.
#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/FigurePose.h"
#include "engine/render/RenderModule.h"
#include "tests/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// All lengths are in seconds and the punches and kick last 1, so a wait of 0.4 s in a test lands
// at 40 % of the state. Changing a length here shifts what those waits sample.
const char* kFighter = R"({
  "parameters": [],
  "layers": [{
    "name": "Base",
    "states": [
      {"name": "Grounded", "length": 1, "loop": true},
      {"name": "Punch1", "length": 1}, {"name": "Punch2", "length": 1},
      {"name": "Kick1", "length": 1}, {"name": "FallDown", "length": 2}, {"name": "Dead", "length": 1},
      {"name": "LiftUp", "length": 1}
    ]
  }]
})";

class FigurePoseTest : public bt_test::EngineFixture {
  protected:
    // The hierarchy is complete before any test adds a FigurePose. A failed ASSERT here makes
    // GoogleTest skip the test body, so no test plays states from a controller that did not parse.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAnimModule();
        RegisterRenderModule();
        root = GameObject::Create("Fighter");
        body = GameObject::Create("Body", &root->transform());
        for (const char* n : {"Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"}) {
            GameObject* g = GameObject::Create(n, &body->transform());
            limbs.push_back(g);
        }
        std::vector<ContentProblem> problems;
        controller = AnimatorController::FromText(kFighter, "fighter.json", "Fighter", problems);
        ASSERT_TRUE(problems.empty()) << DescribeAll(problems);
    }
    // The controller is a member, so it is destroyed only after this has run and is still alive
    // while the base class tears the scene down.
    void TearDown() override {
        root = nullptr;
        EngineFixture::TearDown();
    }
    // The result of Find is dereferenced unchecked, so the name must be one of the six made in
    // SetUp.
    Transform& Limb(const char* n) { return *root->transform().Find(std::string("Body/") + n); }
    // Where a limb hanging along -Y points after posing, in the figure's frame.
    Vector3 Pointing(const char* n) { return Limb(n).localRotation() * Vector3::down(); }

    GameObject* root = nullptr;
    GameObject* body = nullptr;
    std::vector<GameObject*> limbs;
    // Animators are handed the raw pointer, so the fixture keeps ownership and has to outlive
    // them.
    std::unique_ptr<AnimatorController> controller;
};

}  // namespace

TEST(FigurePoseClassify, StateNamesPickPoses) {
    using K = FigurePoseKind;
    // Trailing digits do not change the pose, a keyword may sit inside a longer name (EnemyDie is
    // Dead), and the empty name falls back to Idle.
    const std::pair<const char*, K> cases[] = {
        {"Grounded", K::Locomotion}, {"Run", K::Locomotion},  {"Idle", K::Idle},
        {"Airborne", K::Jump},       {"Jump", K::Jump},       {"Punch1", K::Punch},
        {"Punch5", K::Punch},        {"Kick3", K::Kick},      {"SuperPower", K::SuperPower},
        {"LiftUp", K::Lift},         {"CarryWalk", K::Carry}, {"Throw", K::Throw},
        {"HitResponce2", K::Hit},    {"FallDown1", K::Fall},  {"NormalFall", K::Fall},
        {"Dead", K::Dead},           {"EnemyDie", K::Dead},   {"", K::Idle},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(FigurePose::Classify(name), kind) << name;
}

TEST_F(FigurePoseTest, PunchThrustsTheArmOfItsSideForward) {
    auto* anim = root->AddComponent<Animator>();
    anim->SetRuntimeAnimatorController(controller.get());
    auto* pose = root->AddComponent<FigurePose>();
    anim->Play("Punch1");
    Seconds(0.4f);  // the thrust peaks around 30-45 % of the state
    EXPECT_EQ(pose->pose(), FigurePoseKind::Punch);
    // An arm at rest points along -Y, so z is the sine of its forward swing: 0 when hanging, 1
    // when level. 0.8 asks for about 53 degrees.
    EXPECT_GT(Pointing("ArmR").z, 0.8f);  // right arm straight ahead
    EXPECT_LT(Pointing("ArmL").z, 0.8f);
    // 0.4 + 0.65 = 1.05 s, just past the 1 s state.
    Seconds(0.65f);  // the state is over and the arm has come back
    anim->Play("Punch2");
    Seconds(0.4f);
    EXPECT_GT(Pointing("ArmL").z, 0.8f);  // even numbers punch with the left
}

TEST_F(FigurePoseTest, KickRaisesTheLegAndDeathLaysTheBodyDown) {
    auto* anim = root->AddComponent<Animator>();
    anim->SetRuntimeAnimatorController(controller.get());
    root->AddComponent<FigurePose>();
    anim->Play("Kick1");
    Seconds(0.45f);
    EXPECT_GT(Pointing("LegR").z, 0.8f);
    anim->Play("Dead");
    // Dead lasts 1 s and does not loop, so at 1.5 s this checks that the final pose is held. An
    // up.z below -0.95 means a tilt of roughly 72 degrees or more.
    Seconds(1.5f);
    // The body pivot lies on its back: its up axis points backwards.
    const Vector3 up = body->transform().localRotation() * Vector3::up();
    EXPECT_LT(up.z, -0.95f);
}

TEST_F(FigurePoseTest, WithoutAnAnimatorLegsSwingWithGroundSpeed) {
    auto* pose = root->AddComponent<FigurePose>();
    Frames(10);
    EXPECT_LT(std::fabs(Pointing("LegL").z), 0.05f);  // standing still
    // A swinging leg passes through vertical, so one sample could read near 0 at full speed. The
    // largest swing over 90 frames is kept instead; 40 degrees would give sin 40 = 0.64, above the
    // 0.5 limit.
    float most = 0;
    for (int i = 0; i < 90; ++i) {
        root->transform().Translate({0, 0, 5.0f / 60}, Space::World);
        Frames(1);
        most = std::max(most, std::fabs(Pointing("LegL").z));
    }
    EXPECT_GT(pose->speed(), 4);
    EXPECT_GT(most, 0.5f);  // legs swing about 40 degrees when running at 5 m/s
    EXPECT_EQ(pose->pose(), FigurePoseKind::Locomotion);
}
