// Root motion (plain and blended states, OnAnimatorMove, the body mover, time scale) and damped parameters.
#include "tests/engine/anim/AnimTestSupport.h"

#include "engine/core/Time.h"

using namespace engine;
using animtest::AnimFixture;

namespace {

// Length of one fixture frame in seconds. Frames(60) is therefore one second, and the distance
// covered in it equals the speed.
constexpr float kDt = 1.0f / 60.0f;

// No defaultState is given, so the first state, Grounded, plays unless a test calls Play. Its
// blend positions are (Forward, Turn) pairs: Forward 0.5 with Turn 0 lands exactly on the 1.5 m/s
// motion, Forward 1 on the 4 m/s one.
const char* kMoves = R"({
  "parameters": [{"name": "Forward", "type": "Float"}, {"name": "Turn", "type": "Float"}],
  "layers": [{
    "name": "Base",
    "states": [
      {"name": "Grounded", "loop": true,
       "blend": {"parameters": ["Forward", "Turn"], "motions": [
         {"position": [0, 0], "length": 1},
         {"position": [0.5, 0], "length": 1, "velocity": [0, 0, 1.5]},
         {"position": [1, 0], "length": 0.7, "velocity": [0, 0, 4]},
         {"position": [0.5, 1], "length": 1, "velocity": [0, 0, 1], "angularVelocity": 90}]}},
      {"name": "Speed1D", "loop": true,
       "blend": {"parameters": ["Forward"], "motions": [
         {"threshold": 0, "length": 1}, {"threshold": 1, "length": 1, "velocity": [0, 0, 2]}]}},
      {"name": "Lunge", "length": 0.5, "velocity": [0, 0, 2]}
    ]
  }]
})";

// Records what OnAnimatorMove sees.
class MoveHandler : public Behaviour {
    BT_OBJECT(MoveHandler, Behaviour)
  public:
    int calls = 0;
    Vector3 total;
    // Reads the Animator on its own object, so it has to be added to an object that has one.
    void OnAnimatorMove() override {
        ++calls;
        total += GetComponent<Animator>()->deltaPosition();
    }
};

// Compares axis by axis; an eps of 0 demands exact equality, which the tests use for "did not move
// at all".
void ExpectNear(Vector3 a, Vector3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

}  // namespace

TEST_F(AnimFixture, RootMotionMovesAlongTheObjectsFacing) {
    Animator* a = Animated(Controller(kMoves));
    a->applyRootMotion = true;
    Transform& t = a->transform();
    // The clip's velocity points along local +Z, so a yaw of 90 degrees must turn the whole path
    // onto world +X.
    t.SetRotation(Quaternion::Euler(0, 90, 0));  // facing +X
    a->SetFloat("Forward", 0.5f);
    Frames(60);
    ExpectNear(t.position(), {1.5f, 0, 0}, 1e-3f, "1.5 m/s for one second along +X");
    ExpectNear(a->deltaPosition(), {1.5f * kDt, 0, 0}, 1e-5f, "one frame's displacement");
    ExpectNear(a->velocity(), {1.5f, 0, 0}, 1e-3f, "velocity");
}

TEST_F(AnimFixture, BlendedRootMotionMixesTheClips) {
    struct Case {
        const char* what;
        const char* state;
        float forward;
        // Expected speed, compared directly with the distance because each case runs for one
        // second. In the 1D state, Forward 0.25 lies a quarter of the way from 0 to 2 m/s, giving
        // 0.5.
        float metresPerSecond;
    } cases[] = {
        {"on a motion", "Grounded", 1.0f, 4.0f},
        {"idle", "Grounded", 0.0f, 0.0f},
        // Half walk (1.5 m/s, 1 s) and half run (4 m/s, 0.7 s): both play at the mixed length 0.85 s, so each
        // covers its own clip once per 0.85 s: (0.5 * 1.5 * 1 + 0.5 * 4 * 0.7) / 0.85 m/s.
        {"between clips of different lengths", "Grounded", 0.75f, (0.75f + 1.4f) / 0.85f},
        {"1D", "Speed1D", 0.25f, 0.5f},
        {"1D clamps past the last threshold", "Speed1D", 3.0f, 2.0f},
    };
    for (const Case& c : cases) {
        // A new object for each case starts at the origin with default parameters; reusing one
        // would add up the distances.
        Animator* a = Animated(Controller(kMoves));
        a->applyRootMotion = true;
        a->Play(c.state);
        a->SetFloat("Forward", c.forward);
        Frames(60);
        EXPECT_NEAR(a->transform().position().z, c.metresPerSecond, 2e-3f) << c.what;
        Destroy(&a->gameObject());
    }
}

TEST_F(AnimFixture, AngularRootMotionTurnsTheObject) {
    Animator* a = Animated(Controller(kMoves));
    a->applyRootMotion = true;
    a->SetFloat("Forward", 0.5f);
    // Together with Forward 0.5 this lands exactly on the turning motion: 1 m/s forward and 90
    // degrees per second.
    a->SetFloat("Turn", 1);
    Frames(60);
    EXPECT_NEAR(a->transform().eulerAngles().y, 90, 0.05f);
    // A quarter circle of 1 m/s over one second: radius 2/pi, ending 2/pi ahead and 2/pi to the right.
    EXPECT_NEAR(a->transform().position().x, 2 / Mathf::PI, 0.01f);
    // About 0.637 on both axes. The tolerance leaves room for the curve being made of 60 separate
    // frame steps.
    EXPECT_NEAR(a->transform().position().z, 2 / Mathf::PI, 0.01f);
}

TEST_F(AnimFixture, StateThatDoesNotLoopStopsMovingAtItsEnd) {
    Animator* a = Animated(Controller(kMoves));
    a->applyRootMotion = true;
    a->Play("Lunge");
    // Twice the clip's 0.5 s: 30 frames move and 30 hold. A looping state would have reached 2.0.
    Frames(60);
    EXPECT_NEAR(a->transform().position().z, 1.0f, 1e-3f) << "0.5 s of 2 m/s, then it holds";
    ExpectNear(a->deltaPosition(), {}, 1e-7f, "no motion after the end");
}

TEST_F(AnimFixture, OnAnimatorMoveReceivesRootMotionInsteadOfTheTransform) {
    // The handler is called and fed the same motion whether applyRootMotion is on or off, and in
    // both cases the Animator leaves the transform alone.
    for (bool apply : {true, false}) {
        Animator* a = Animated(Controller(kMoves));
        auto* h = a->gameObject().AddComponent<MoveHandler>();
        a->applyRootMotion = apply;
        a->SetFloat("Forward", 1);
        Frames(30);
        EXPECT_EQ(h->calls, 30);
        // 30 frames at 4 m/s add up to 2, so no frame's delta is lost or counted twice.
        EXPECT_NEAR(h->total.z, 2.0f, 1e-3f);
        ExpectNear(a->transform().position(), {}, 0, "the handler decides what moves");
        Destroy(&a->gameObject());
    }
}

TEST_F(AnimFixture, WithoutApplyRootMotionNothingMovesButTheDeltaIsReported) {
    // applyRootMotion is left at its default, which is off.
    Animator* a = Animated(Controller(kMoves));
    a->SetFloat("Forward", 1);
    Frames(10);
    ExpectNear(a->transform().position(), {}, 0, "unmoved");
    EXPECT_NEAR(a->deltaPosition().z, 4 * kDt, 1e-5f);
}

TEST_F(AnimFixture, BodyMoverTakesRootMotionForDynamicBodies) {
    // The body mover is static, so it outlives this test, and the lambda below refers to local
    // variables. The destructor clears it on every way out of the test.
    struct Restore {
        ~Restore() { Animator::SetBodyMover(nullptr); }
    } restore;
    Vector3 moved;
    bool hasBody = true;
    // The return value decides who moves the object: true means the motion has been taken, false
    // lets the Animator move the transform itself.
    Animator::SetBodyMover([&](GameObject&, Vector3 d, Quaternion, float dt) {
        EXPECT_GT(dt, 0);
        if (!hasBody) return false;
        moved += d;
        return true;
    });
    Animator* a = Animated(Controller(kMoves));
    a->applyRootMotion = true;
    a->SetFloat("Forward", 1);
    Frames(30);
    EXPECT_NEAR(moved.z, 2.0f, 1e-3f);
    ExpectNear(a->transform().position(), {}, 0, "the body moved, not the transform");
    hasBody = false;
    Frames(30);
    // Only the second 30 frames reach the transform, so it stands at 2 and not at 4.
    EXPECT_NEAR(a->transform().position().z, 2.0f, 1e-3f) << "no dynamic body: the transform moves";
}

TEST_F(AnimFixture, RootMotionWaitsAtTimeScaleZero) {
    Animator* a = Animated(Controller(kMoves));
    a->applyRootMotion = true;
    a->SetFloat("Forward", 1);
    Frames(15);
    Time::SetTimeScale(0);
    // These frames must add nothing: the position stays at the 1.0 reached in the first 15 frames
    // (0.25 s at 4 m/s).
    Frames(15);
    EXPECT_NEAR(a->transform().position().z, 1.0f, 1e-3f);
    ExpectNear(a->deltaPosition(), {}, 0, "a frame without time has no root motion");
    // The time scale is still zero; unscaled time ignores it, so the next 15 frames add another
    // 1.0.
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
    Frames(15);
    EXPECT_NEAR(a->transform().position().z, 2.0f, 1e-3f);
}

TEST_F(AnimFixture, DampedFloatApproachesItsTargetWithoutOvershoot) {
    Animator* a = Animated(Controller(kMoves));
    float last = 0;
    for (int i = 0; i < 60; ++i) {
        // The damped set advances the value by the time step it is given, so the loop needs no
        // frames. The arguments after the target are the damping time and the step.
        a->SetFloat("Forward", 1, 0.1f, kDt);
        float v = a->GetFloat("Forward");
        // Close to the target a step can become too small to change a float, so a strict rise is
        // asked only of the first half second.
        if (i < 30) {
            EXPECT_GT(v, last) << "rises every step";
        } else {
            EXPECT_GE(v, last) << "never falls back";
        }
        EXPECT_LE(v, 1.0f) << "never overshoots";
        last = v;
        // Six calls have passed 0.1 s, one full damping time, and the value must still be clearly
        // short of the target.
        if (i == 5) {
            EXPECT_LT(v, 0.8f) << "takes its time";
        }
    }
    EXPECT_GT(last, 0.995f);

    a->SetFloat("Forward", 0.3f);  // a plain set jumps and stops the damping motion
    EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.3f);
    a->SetFloat("Forward", 1, 0.1f, 0);
    EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.3f) << "no time, no change";
    a->SetFloat("Forward", -1, 0, kDt);
    EXPECT_FLOAT_EQ(a->GetFloat("Forward"), -1) << "no damping time: set at once";
}
