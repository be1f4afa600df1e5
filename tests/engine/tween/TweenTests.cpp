// Tween curves at their ends and midpoints, tweens on scaled and unscaled time, from/to semantics,
// completion, conflicts, stopping and tweens whose target goes away.
#include "tests/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/TweenSystem.h"

#include <cmath>

using namespace engine;

namespace {

// Checks the easing functions directly, then runs tweens frame by frame and compares the target's
// transform with values worked out by hand. A frame advances 1/60 s, so frame counts stand for
// times: Frames(30) is half of a one-second tween. Completion is seen through a component whose
// Done method is found by name, so the "oncomplete" strings in the tests must match the name it
// registers. Bad arguments are checked through the fixture's log, which is cleared just before the
// call under test so that earlier warnings cannot match.
class Receiver : public Behaviour {
    BT_OBJECT(Receiver, Behaviour)
  public:
    int done = 0;
    // Runs inside the completion call, after the count has gone up, so a test can act from within
    // the callback.
    std::function<void()> onDone;
    void Done() {
        ++done;
        // Most tests leave this empty, and calling an empty std::function throws.
        if (onDone) onDone();
    }
    static void RegisterMethods(MethodTable& m) { m.Add("Done", &Receiver::Done); }
};

class TweenTest : public bt_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterTweenModule();
        go = GameObject::Create("Target");
        // The receiver sits on the tweened object itself, so an "oncomplete" without
        // "oncompletetarget" arrives here.
        receiver = go->AddComponent<Receiver>();
    }
    // The time scale is static state and one test ends with it at 0.5. Resetting it here also
    // covers a test that an ASSERT ended early.
    void TearDown() override {
        Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    GameObject* go = nullptr;
    Receiver* receiver = nullptr;
};

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float eps, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

}  // namespace

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndHasItsMidpoint) {
    struct Case {
        const char* name;
        // Expected value at t = 0.5. For the power curves it follows from the exponent:
        // easeInCubic gives 0.5^3 = 0.125 and easeOutCubic 1 - 0.125 = 0.875. The in-out curves
        // are symmetric and pass through 0.5.
        float mid;
    } cases[] = {
        {"linear", 0.5f},
        {"spring", 1 - 0.125f * std::cos(1.25f * Mathf::PI)},
        {"easeInQuad", 0.25f},
        {"easeOutQuad", 0.75f},
        {"easeInOutQuad", 0.5f},
        {"easeInCubic", 0.125f},
        {"easeOutCubic", 0.875f},
        {"easeInOutCubic", 0.5f},
        {"easeInQuart", 0.0625f},
        {"easeOutQuart", 0.9375f},
        {"easeInOutQuart", 0.5f},
        {"easeInQuint", 0.03125f},
        {"easeOutQuint", 0.96875f},
        {"easeInOutQuint", 0.5f},
        {"easeInSine", 1 - std::sqrt(0.5f)},
        {"easeOutSine", std::sqrt(0.5f)},
        {"easeInOutSine", 0.5f},
        {"easeInExpo", 0.03125f},
        {"easeOutExpo", 0.96875f},
        {"easeInOutExpo", 0.5f},
        {"easeInCirc", 1 - std::sqrt(0.75f)},
        {"easeOutCirc", std::sqrt(0.75f)},
        {"easeInOutCirc", 0.5f},
        {"easeInBounce", 0.234375f},
        {"easeOutBounce", 0.765625f},
        {"easeInOutBounce", 0.5f},
        {"easeInBack", -0.0876975f},
        {"easeOutBack", 1.0876975f},
        {"easeInOutBack", 0.5f},
        {"easeInElastic", -0.015625f},
        {"easeOutElastic", 1.015625f},
        {"easeInOutElastic", 0.5f},
    };
    // This counts the rows of the table above, so a new curve needs both a row and a new number
    // here.
    EXPECT_EQ(std::size(cases), 32u) << "every curve is listed";
    for (const Case& c : cases) {
        EaseType e;
        // Has to be an ASSERT: after a failed parse, e would be read below without a value.
        ASSERT_TRUE(Easing::Parse(c.name, e)) << c.name;
        EXPECT_STREQ(Easing::Name(e), c.name);
        // The ends are compared exactly. A plain exponential such as 2^(10(t - 1)) still gives
        // about 0.001 at t = 0, so such a curve needs its ends pinned.
        EXPECT_EQ(Easing::Evaluate(e, 0), 0) << c.name;
        EXPECT_EQ(Easing::Evaluate(e, 1), 1) << c.name;
        EXPECT_NEAR(Easing::Evaluate(e, 0.5f), c.mid, 1e-5f) << c.name;
        // Clamping applies to the progress, not to the result: easeOutBack may return 1.0877 at
        // its midpoint, yet progress 2 gives exactly 1.
        EXPECT_EQ(Easing::Evaluate(e, -1), 0) << c.name << " clamps below";
        EXPECT_EQ(Easing::Evaluate(e, 2), 1) << c.name << " clamps above";
    }
    EaseType e;
    // Names are matched without regard to case, but a near miss is refused.
    EXPECT_TRUE(Easing::Parse("EASEINCUBIC", e));
    EXPECT_FALSE(Easing::Parse("easeInCubik", e));
}

TEST(Easing, PunchStartsAndEndsAtRest) {
    EXPECT_EQ(TweenSystem::Punch(0), 0);
    EXPECT_EQ(TweenSystem::Punch(1), 0);
    // One twelfth of the way in, the swing is at full strength and damped by the square of the
    // time left: (11/12)^2, about 0.84.
    EXPECT_NEAR(TweenSystem::Punch(1.0f / 12), (11.0f / 12) * (11.0f / 12), 1e-5f);
}

TEST_F(TweenTest, MoveToFollowsItsCurveAndEndsExactly) {
    go->transform().SetPosition({0, 1, 0});
    Tween::MoveTo(go, {{"x", 6}, {"time", 1}, {"easetype", "linear"}, {"oncomplete", "Done"}});
    Frames(30);
    ExpectNear(go->transform().position(), {3, 1, 0}, 1e-4f, "halfway");
    // 59 of 60 frames have now run, so completion must not have been reported yet.
    Frames(29);
    EXPECT_EQ(receiver->done, 0);
    Frames(1);
    EXPECT_EQ(go->transform().position(), Vector3(6, 1, 0)) << "exact end value";
    EXPECT_EQ(receiver->done, 1);
    // Running on past the end shows that the callback fires once and that the finished tween is no
    // longer counted.
    Frames(30);
    EXPECT_EQ(receiver->done, 1);
    EXPECT_EQ(Tween::Count(go), 0);
}

TEST_F(TweenTest, DefaultCurveIsEaseOutExpo) {
    Tween::MoveTo(go, {{"position", Vector3(0, 0, 10)}, {"time", 2}});
    // 60 frames are half of the 2 s, where easeOutExpo has reached 1 - 2^-5 = 0.96875, so z is
    // 9.6875. A linear default would give 5.
    Frames(60);
    EXPECT_NEAR(go->transform().position().z, 10 * 0.96875f, 1e-3f);
}

TEST_F(TweenTest, ScaledTweensWaitAtTimeScaleZeroUnlessTheyIgnoreIt) {
    GameObject* free = GameObject::Create("Free");
    Tween::MoveTo(go, {{"x", 1}, {"time", 1}, {"easetype", "linear"}});
    Tween::MoveTo(free, {{"x", 1}, {"time", 1}, {"easetype", "linear"}, {"ignoretimescale", true}});
    Frames(15);
    Time::SetTimeScale(0);
    Frames(15);
    EXPECT_NEAR(go->transform().position().x, 0.25f, 1e-4f);
    EXPECT_NEAR(free->transform().position().x, 0.5f, 1e-4f);
    Time::SetTimeScale(0.5f);
    // These 30 frames are 0.5 s of unscaled time but 0.25 s at half scale. The scaled tween goes
    // from 0.25 to 0.5, while the other goes from 0.5 to its end.
    Frames(30);
    EXPECT_NEAR(go->transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(free->transform().position().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, DelayCountsOnTheTweensClockAndToTweensReadTheirStartLate) {
    Tween::MoveTo(go, {{"x", 10}, {"time", 1}, {"delay", 0.5f}, {"easetype", "linear"}});
    Frames(15);
    go->transform().SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    Frames(15);
    EXPECT_NEAR(go->transform().position().x, 4, 1e-4f);
    Frames(30);
    // Half of the way from 4 to 10 is 7. A start read when the tween was created would be 0 and
    // give 5 here.
    EXPECT_NEAR(go->transform().position().x, 7, 1e-3f);
}

TEST_F(TweenTest, MoveFromJumpsAtOnceHoldsThroughTheDelayAndReturns) {
    go->transform().SetPosition({2, 3, 4});
    // In a "from" tween the given value is the start and the current position is the goal, so y
    // runs from -1000 back to 3.
    Tween::MoveFrom(go, {{"y", -1000}, {"time", 1.5f}, {"delay", 0.25f}, {"easetype", "easeInCubic"}});
    EXPECT_EQ(go->transform().position(), Vector3(2, -1000, 4)) << "before any frame";
    Frames(15);
    EXPECT_EQ(go->transform().position(), Vector3(2, -1000, 4)) << "held through the delay";
    Frames(45);  // 0.75 s into the 1.5 s tween
    // The range is 3 - (-1000) = 1003 and easeInCubic is 0.125 halfway, so y is about -874.6.
    EXPECT_NEAR(go->transform().position().y, -1000 + 1003 * 0.125f, 1e-2f);
    Frames(45);
    EXPECT_EQ(go->transform().position(), Vector3(2, 3, 4));
}

TEST_F(TweenTest, ScaleFromOnTwoAxesLeavesTheThirdAlone) {
    go->transform().SetLocalScale({2, 2, 5});
    Tween::ScaleFrom(go, {{"x", 0.4f}, {"y", 0.4f}, {"time", 0.5f}, {"easetype", "easeInBounce"}});
    ExpectNear(go->transform().localScale(), {0.4f, 0.4f, 5}, 1e-6f);
    Frames(15);
    // Halfway through easeInBounce: 0.4 + 1.6 * 0.234375 = 0.775. The z axis was not named and
    // keeps its 5.
    float s = 0.4f + 1.6f * 0.234375f;
    ExpectNear(go->transform().localScale(), {s, s, 5}, 1e-4f, "bounce midpoint");
    Frames(15);
    EXPECT_EQ(go->transform().localScale(), Vector3(2, 2, 5));
}

TEST_F(TweenTest, MoveToXLeavesTheOtherCoordinatesFree) {
    Tween::MoveToX(go, {{"x", 15000}, {"time", 0.8f}});
    for (int i = 1; i <= 60; ++i) {
        // Writes y from outside while handing x back as the tween left it. The 0.8 s tween ends
        // after 48 of the 60 passes.
        go->transform().SetPosition({go->transform().position().x, static_cast<float>(i), 0});
        Frames(1);
    }
    EXPECT_EQ(go->transform().position(), Vector3(15000, 60, 0));
    log.Clear();
    // MoveToX takes no "y", so this call gives two warnings, one for the unknown name and one for
    // the missing "x", and starts nothing.
    Tween::MoveToX(go, {{"y", 3}});
    EXPECT_TRUE(log.Contains("unknown parameter \"y\"", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("no \"x\" given", LogLevel::Warning));
    EXPECT_EQ(Tween::Count(go), 0);
}

TEST_F(TweenTest, IsLocalMovesInTheParentsSpace) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({100, 0, 0});
    go->transform().SetParent(&parent->transform(), false);
    Tween::MoveTo(go, {{"position", Vector3(0, 5, 0)}, {"islocal", true}, {"time", 0.25f}});
    Frames(20);
    EXPECT_EQ(go->transform().localPosition(), Vector3(0, 5, 0));
    // The parent's x of 100 adds to the local goal. A goal taken in world space would have put the
    // object at x = 0.
    EXPECT_EQ(go->transform().position(), Vector3(100, 5, 0));
}

TEST_F(TweenTest, PunchScaleWobblesAndSettlesOnTheOriginalScale) {
    go->transform().SetLocalScale({1, 1, 1});
    // Punch amounts are offsets around the current scale, not goals, which is why the scale ends
    // where it began.
    Tween::PunchScale(go, {{"x", 0.1f}, {"y", 0.1f}, {"time", 0.5f}});
    Frames(3);  // t = 0.1, near the first bump
    EXPECT_GT(go->transform().localScale().x, 1.05f);
    EXPECT_EQ(go->transform().localScale().z, 1);
    Frames(30);
    EXPECT_EQ(go->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, RotateToTurnsTheShortWay) {
    go->transform().SetEulerAngles({0, 350, 0});
    Tween::RotateTo(go, {{"y", 10}, {"time", 1}, {"easetype", "linear"}});
    Frames(30);
    // From 350 to 10 the short way is 20 degrees, with 0 in the middle. DeltaAngle is used because
    // the angle may read as just below 360 or just above 0.
    EXPECT_NEAR(Mathf::DeltaAngle(go->transform().eulerAngles().y, 0), 0, 0.01f) << "through 0, not 180";
    Frames(30);
    EXPECT_NEAR(go->transform().eulerAngles().y, 10, 0.01f);
}

TEST_F(TweenTest, ANewTweenOfTheSameCoordinatesReplacesTheRunningOne) {
    Tween::MoveTo(go, {{"x", 10}, {"time", 1}, {"oncomplete", "Done"}});
    Frames(10);
    // Conflicts are settled per coordinate: this one takes x over from the first tween, while the
    // y tween below runs beside it.
    Tween::MoveTo(go, {{"x", -10}, {"time", 0.5f}});
    Tween::MoveToY(go, {{"y", 4}, {"time", 0.5f}});  // shares no coordinate with the first
    Frames(40);
    EXPECT_EQ(go->transform().position(), Vector3(-10, 4, 0));
    EXPECT_EQ(receiver->done, 0) << "a replaced tween does not complete";
    // Only 50 of the first tween's 60 frames have passed, so a count of 0 means it was removed,
    // not that it ran out.
    EXPECT_EQ(Tween::Count(go), 0);
}

TEST_F(TweenTest, StopEndsWhereItStandsWithoutCompleting) {
    Tween::MoveTo(go, {{"x", 10}, {"time", 1}, {"oncomplete", "Done"}});
    Frames(30);
    float x = go->transform().position().x;
    Tween::Stop(go);
    Frames(60);
    // Stopping neither jumps to the goal nor returns to the start, and the 60 further frames would
    // have been enough to finish.
    EXPECT_EQ(go->transform().position().x, x);
    EXPECT_EQ(receiver->done, 0);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetAndWaitsWhileItIsInactive) {
    GameObject* other = GameObject::Create("Other");
    // The listener outlives the tweened object here, so a silent receiver shows that the tween
    // ended with its target.
    Tween::MoveTo(other, {{"x", 10}, {"time", 1}, {"oncomplete", "Done"}, {"oncompletetarget", go}});
    Tween::MoveTo(go, {{"x", 10}, {"time", 1}, {"easetype", "linear"}});
    Frames(15);
    go->SetActive(false);
    Frames(30);
    go->SetActive(true);
    // 15 frames of movement give 2.5. Had the 30 inactive frames counted, x would be 7.5.
    EXPECT_NEAR(go->transform().position().x, 2.5f, 1e-4f) << "waited while inactive";
    Destroy(other);
    Frames(120);
    EXPECT_EQ(receiver->done, 0);
    EXPECT_EQ(eng().GetSubsystem<TweenSystem>()->Count(*go), 0);
    log.Clear();
    Tween::MoveTo(Ref<GameObject>(), {{"x", 1}});
    EXPECT_TRUE(log.Contains("missing or destroyed", LogLevel::Warning));
}

TEST_F(TweenTest, OnCompleteGoesToTheNamedTargetAndMayStartTheNextTween) {
    GameObject* listener = GameObject::Create("Listener");
    auto* r = listener->AddComponent<Receiver>();
    // Starts a tween while the system is still completing another, so the system must cope with
    // being called again from its own callback.
    r->onDone = [this] { Tween::MoveTo(go, {{"y", 2}, {"time", 0.1f}}); };
    Tween::MoveTo(go, {{"x", 1}, {"time", 0.1f}, {"oncomplete", "Done"}, {"oncompletetarget", listener}});
    Frames(20);
    EXPECT_EQ(r->done, 1);
    // Naming a target replaces the default one: the receiver on the tweened object hears nothing.
    EXPECT_EQ(receiver->done, 0);
    EXPECT_EQ(go->transform().position(), Vector3(1, 2, 0));
}

TEST_F(TweenTest, PingPongGoesBackAndCompletesEveryCycle) {
    Tween::MoveTo(
        go,
        {{"x", 1}, {"time", 0.5f}, {"easetype", "linear"}, {"looptype", "pingPong"}, {"oncomplete", "Done"}});
    Frames(30);
    EXPECT_NEAR(go->transform().position().x, 1, 1e-4f);
    Frames(15);
    EXPECT_NEAR(go->transform().position().x, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(go->transform().position().x, 0, 1e-3f);
    // One leg counts as a cycle: 60 frames are one leg out and one back at 0.5 s each, hence two
    // completions.
    EXPECT_EQ(receiver->done, 2);
    EXPECT_EQ(Tween::Count(go), 1) << "a looping tween runs until stopped";
}

TEST_F(TweenTest, BadParametersAreReported) {
    struct Case {
        TweenArgs args;
        const char* warning;
    } cases[] = {
        {{{"x", 1}, {"tiem", 1}}, "unknown parameter \"tiem\""},
        {{{"x", "far"}}, "\"x\" must be a number"},
        {{{"x", 1}, {"time", -1}}, "\"time\" must be a number of seconds"},
        {{{"x", 1}, {"easetype", "bouncy"}}, "\"easetype\" must be an ease type"},
        {{{"x", 1}, {"looptype", "forever"}}, "\"looptype\" must be"},
        {{{"x", 1}, {"islocal", 1}}, "\"islocal\" must be true or false"},
        {{{"time", 1}}, "nothing to do"},
    };
    for (auto& c : cases) {
        // Cleared for each row, or a warning from an earlier row could satisfy this one.
        log.Clear();
        Tween::MoveTo(go, c.args);
        EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning)) << c.warning;
    }
    log.Clear();
    // The same "easetype" that MoveTo accepts is an unknown name for a punch.
    Tween::PunchScale(go, {{"x", 1}, {"easetype", "linear"}});
    EXPECT_TRUE(log.Contains("unknown parameter \"easetype\"", LogLevel::Warning))
        << "a punch has its own curve";
}
