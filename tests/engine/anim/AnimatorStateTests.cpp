// State machine behaviour: transitions and their conditions, exit times, cross-fade timing and the rule that
// the source stays the current state until the blend ends, Play, loops in normalizedTime, layers, and
// warnings for unknown names.
#include "tests/engine/anim/AnimTestSupport.h"

#include "engine/core/Time.h"

using namespace engine;
using animtest::AnimFixture;

namespace {

// The fixture's default frame length: n frames advance unscaled play by n * kDt seconds.
constexpr float kDt = 1.0f / 60.0f;

// Idle's transitions are tried in the order written, so moving one changes which state wins when
// several hold. Their duration of 0 makes the destination current in the frame that takes the
// transition; with a blend, Idle would still be reported. Attack returns on its exit time alone,
// without a condition.
const char* kMachine = R"({
  "parameters": [
    {"name": "Go", "type": "Trigger"}, {"name": "Speed", "type": "Float"},
    {"name": "Mode", "type": "Int"}, {"name": "Flag", "type": "Bool"}
  ],
  "layers": [{
    "name": "Base",
    "anyState": [
      {"to": "Dead", "conditions": [{"parameter": "Mode", "mode": "Equals", "threshold": 9}], "duration": 0}
    ],
    "states": [
      {"name": "Idle", "length": 1, "loop": true, "transitions": [
        {"to": "Attack", "conditions": [{"parameter": "Go", "mode": "If"}], "duration": 0},
        {"to": "Fast", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}], "duration": 0},
        {"to": "Back", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": -0.5}], "duration": 0},
        {"to": "Three", "conditions": [{"parameter": "Mode", "mode": "Equals", "threshold": 3}], "duration": 0},
        {"to": "Other", "conditions": [{"parameter": "Mode", "mode": "NotEqual", "threshold": 0},
                                       {"parameter": "Flag", "mode": "IfNot"}], "duration": 0},
        {"to": "Flagged", "conditions": [{"parameter": "Flag", "mode": "If"}], "duration": 0}
      ]},
      {"name": "Attack", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0}]},
      {"name": "Fast", "length": 1}, {"name": "Back", "length": 1}, {"name": "Three", "length": 1},
      {"name": "Other", "length": 1}, {"name": "Flagged", "length": 1}, {"name": "Dead", "length": 2}
    ]
  }]
})";

// Both layers have a state named Idle, while Punch and Next exist only in Base and Wave only in
// Upper; the layer tests depend on this. Punch has no transitions, so it stays current and its
// time runs on after the end.
const char* kFade = R"({
  "parameters": [{"name": "Flag", "type": "Bool"}],
  "layers": [{
    "name": "Base",
    "states": [
      {"name": "Idle", "length": 1, "loop": true,
       "transitions": [{"to": "Next", "exitTime": 0.5, "conditions": [{"parameter": "Flag", "mode": "If"}],
                        "duration": 0}]},
      {"name": "Punch", "length": 0.6},
      {"name": "Next", "length": 0.5, "loop": true}
    ]
  }, {
    "name": "Upper", "weight": 0.25,
    "states": [{"name": "Idle", "length": 2, "loop": true}, {"name": "Wave", "length": 1}]
  }]
})";

}  // namespace

TEST_F(AnimFixture, TriggerFiresItsTransitionOnceAndExitTimeReturns) {
    Animator* a = Animated(Controller(kMachine));
    EXPECT_EQ(Current(a), "Idle");
    a->SetTrigger("Go");
    // A trigger reads as a bool that stays true until a transition consumes it.
    EXPECT_TRUE(a->GetBool("Go"));
    Frames(1);
    EXPECT_EQ(Current(a), "Attack");
    EXPECT_FALSE(a->GetBool("Go")) << "taking the transition resets its trigger";
    Frames(28);  // 29/60 s into a 0.5 s state
    EXPECT_EQ(Current(a), "Attack");
    Frames(2);
    EXPECT_EQ(Current(a), "Idle") << "exit time 1 of Attack has passed";
    // Half a second in Idle with the trigger spent: were it still set, Attack would have started
    // again.
    Frames(30);
    EXPECT_EQ(Current(a), "Idle") << "the consumed trigger does not fire again";
}

TEST_F(AnimFixture, ConditionModesChooseTheFirstTransitionThatHolds) {
    struct Case {
        const char* what;
        float speed;
        int mode;
        bool flag;
        const char* expected;
    } cases[] = {
        {"nothing holds", 0.2f, 0, false, "Idle"},
        {"Greater", 0.6f, 0, false, "Fast"},
        {"Greater is strict", 0.5f, 0, false, "Idle"},
        {"Less", -0.7f, 0, false, "Back"},
        {"Equals", 0, 3, false, "Three"},
        {"NotEqual with IfNot", 0, 4, false, "Other"},
        {"NotEqual fails on the second condition", 0, 4, true, "Flagged"},
        {"If", 0, 0, true, "Flagged"},
        {"any state comes first", 0.9f, 9, false, "Dead"},
    };
    // Each case gets a new animator, so no parameter or state carries over from the case before.
    // For example, Mode 4 with Flag true: Speed 0 is neither above 0.5 nor below -0.5, Mode is not
    // 3, and IfNot rejects Other, which leaves Flagged. With Mode 9 and Speed 0.9, both Dead and
    // Fast hold, and Dead wins because the any-state list is tried first.
    for (const Case& c : cases) {
        Animator* a = Animated(Controller(kMachine));
        a->SetFloat("Speed", c.speed);
        a->SetInteger("Mode", c.mode);
        a->SetBool("Flag", c.flag);
        Frames(1);
        EXPECT_EQ(Current(a), c.expected) << c.what;
        Destroy(&a->gameObject());
    }
}

TEST_F(AnimFixture, AnyStateTransitionDoesNotRestartItsOwnDestination) {
    Animator* a = Animated(Controller(kMachine));
    a->SetInteger("Mode", 9);
    // Mode stays 9, so the any-state condition holds in each of these frames. The first frame
    // takes the transition and the other 60 advance Dead by one second, giving 0.5; a restart per
    // frame would keep it near 0.
    Frames(61);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Dead"));
    // IsName accepts the bare state name as well as the path with the layer in front.
    EXPECT_TRUE(info.IsName("Base.Dead"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_NEAR(info.normalizedTime, 60 * kDt / 2, 1e-4) << "one second into a 2 s state: never restarted";
}

TEST_F(AnimFixture, ExitTimeBelowOneWaitsForTheNextLoopWhenTheConditionComesLate) {
    Animator* a = Animated(Controller(kFade));
    Frames(42);  // 0.7 s: past this loop's exit point
    // The flag arrives at 0.7, after the exit point at 0.5 has gone by. An exit time below 1 is
    // tested once per loop, so the transition must wait for 1.5 rather than fire at once.
    a->SetBool("Flag", true);
    Frames(47);  // 1.483 s
    EXPECT_EQ(Current(a), "Idle");
    Frames(2);  // 1.517 s: the second loop's exit point has passed
    EXPECT_EQ(Current(a), "Next");
}

TEST_F(AnimFixture, DuringACrossFadeTheSourceIsCurrentUntilTheBlendEnds) {
    Animator* a = Animated(Controller(kFade));
    Frames(60);
    a->CrossFade("Punch", 0.25f);  // 0.25 of Punch's 0.6 s: a 0.15 s blend
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Punch");
    // The blend is set up inside the call, so both states can be read before any frame has run.
    EXPECT_FLOAT_EQ(a->GetNextAnimatorStateInfo(0).normalizedTime, 0);

    Frames(8);  // 0.133 s
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(Current(a), "Idle");
    // 60 frames before the blend and 8 within it: the source's time is neither frozen nor wrapped
    // at 1.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 68 * kDt, 1e-4)
        << "the source keeps playing";
    EXPECT_NEAR(a->GetNextAnimatorStateInfo(0).normalizedTime, 8 * kDt / 0.6f, 1e-4);

    Frames(2);  // 0.167 s
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(Current(a), "Punch");
    // Punch keeps the time it gathered as the next state: 10 frames since the request, not 2 since
    // the blend ended.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 10 * kDt / 0.6f, 1e-4);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).length, 0.6f, 1e-6);
    // With no blend running, the next state's info is empty.
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).name.empty());
}

TEST_F(AnimFixture, CrossFadeAskedAgainDuringItsBlendKeepsTheBlend) {
    Animator* a = Animated(Controller(kFade));
    // Game code may ask for the same fade in every frame. If each request restarted it, Punch
    // would never get past its first frame and the blend would never end.
    for (int i = 0; i < 8; ++i) {  // every frame of the 0.15 s blend
        a->CrossFade("Punch", 0.25f);
        Frames(1);
    }
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_NEAR(a->GetNextAnimatorStateInfo(0).normalizedTime, 8 * kDt / 0.6f, 1e-4) << "not restarted";
    // 12 frames are 0.2 s, beyond the 0.15 s blend.
    Frames(4);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(Current(a), "Punch");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 12 * kDt / 0.6f, 1e-4);
}

TEST_F(AnimFixture, CrossFadeToTheCurrentStateRestartsIt) {
    // A second punch pressed during the first half of the running punch repeats the same state.
    Animator* a = Animated(Controller(kFade));
    a->CrossFade("Punch", 0.25f);
    Frames(15);  // 0.25 s: Punch is current, 0.42 of the way through
    ASSERT_EQ(Current(a), "Punch");
    EXPECT_LT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // Here Punch is the current state and no blend is running, so the request starts a new pass.
    // In the test above it was still the next state, and the same call was ignored.
    a->CrossFade("Punch", 0.25f);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Punch");
    Frames(10);
    EXPECT_EQ(Current(a), "Punch");
    // 10 frames are 0.167 s, so the 0.15 s blend is over, and the time counts from the second
    // request: about 0.28, not the 0.69 of a pass that had run on.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 10 * kDt / 0.6f, 1e-4);
}

TEST_F(AnimFixture, CrossFadeWithStartTimeAndZeroDuration) {
    Animator* a = Animated(Controller(kFade));
    // The arguments after the name are duration, layer and start time. A duration of 0 switches
    // within the call, with no frame needed.
    a->CrossFade("Next", 0, 0, 0.5f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(Current(a), "Next");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimFixture, PlayWithoutATimeKeepsARunningStateAndWithATimeRestartsIt) {
    Animator* a = Animated(Controller(kFade));
    Frames(30);
    a->Play("Idle");
    // 30 frames are half of Idle's 1 s length, and Play without a time leaves them in place.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 30 * kDt, 1e-4);
    a->Play("Idle", 0, 0.25f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // This starts a blend only so that the Play below has one to cut short.
    a->CrossFade("Punch", 1);
    a->Play("Next");
    EXPECT_FALSE(a->IsInTransition(0)) << "Play ends a running blend";
    EXPECT_EQ(Current(a), "Next");
}

TEST_F(AnimFixture, NormalizedTimeCountsLoopsAndKeepsCountingPastTheEnd) {
    const char* json = R"({"layers": [{"name": "Base", "states": [
        {"name": "Looping", "length": 0.5, "loop": true}, {"name": "Once", "length": 0.5},
        {"name": "Slow", "length": 0.5, "loop": true, "speed": 0.5}]}]})";
    struct Case {
        const char* state;
        float expected;
    } cases[] = {{"Looping", 2.5f}, {"Once", 2.5f}, {"Slow", 1.25f}};
    for (const Case& c : cases) {
        Animator* a = Animated(Controller(json));
        a->Play(c.state);
        // 1.25 s over a length of 0.5 s is 2.5 passes; Slow runs at half speed and gets 1.25. Once
        // does not loop, yet its time is not held at 1.
        Frames(75);  // 1.25 s
        AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(info.name, c.state);
        EXPECT_NEAR(info.normalizedTime, c.expected, 1e-4) << c.state;
        Destroy(&a->gameObject());
    }
}

TEST_F(AnimFixture, AnimatorSpeedAndTimeScale) {
    // The three animators share one controller, so their times can differ only if play state is
    // kept per animator.
    auto ctrl = Controller(kFade);
    Animator* normal = Animated(ctrl, "Normal");
    Animator* doubled = Animated(ctrl, "Doubled");
    doubled->speed = 2;
    Animator* unscaled = Animated(ctrl, "Unscaled");
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    Frames(30);
    Time::SetTimeScale(0);
    // Only the unscaled animator moves here and reaches 60 frames, or 1.0. The doubled one already
    // had 1.0 from its first 30 frames at speed 2.
    Frames(30);
    EXPECT_NEAR(normal->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4) << "waits at time scale 0";
    EXPECT_NEAR(doubled->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4);
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4)
        << "unscaled keeps running";
    Time::SetTimeScale(0.5f);
    // 60 frames at half scale add 0.5 s to the 0.5 s from before the pause.
    Frames(60);
    EXPECT_NEAR(normal->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4);
}

TEST_F(AnimFixture, LayersHaveWeightsAndTheirOwnStates) {
    Animator* a = Animated(Controller(kFade));
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.25f);
    a->SetLayerWeight(1, 3);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1) << "clamped";
    a->SetLayerWeight(0, 0.2f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1) << "the base layer always weighs 1";

    // Without a layer argument the state is looked up across the layers.
    a->Play("Wave");  // only layer 1 has it
    EXPECT_EQ(Current(a, 0), "Idle");
    EXPECT_EQ(Current(a, 1), "Wave");
    // Idle exists in both layers, so the layer has to be given to reach the one in Upper.
    a->Play("Idle", 1, 0.5f);
    EXPECT_EQ(Current(a, 1), "Idle");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f);
    a->Play("Upper.Wave");  // a full path names its layer
    EXPECT_EQ(Current(a, 1), "Wave");
}

TEST_F(AnimFixture, UnknownStatesParametersAndLayersWarnAndChangeNothing) {
    Animator* a = Animated(Controller(kMachine));
    // A value other than the default, so that a refused write further down can be told from a
    // reset.
    a->SetFloat("Speed", 0.25f);
    log.Clear();

    a->CrossFade("Attack0", 0.25f);  // what a combo counter at 0 asks for
    EXPECT_TRUE(log.Contains("\"Attack0\"", LogLevel::Warning));
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(Current(a), "Idle");
    // Attack does exist in layer 0, so the bad layer alone must stop the call, with no fallback to
    // another layer.
    a->Play("Attack", 4);
    EXPECT_TRUE(log.Contains("layer 4", LogLevel::Warning));
    EXPECT_EQ(Current(a), "Idle");

    a->SetFloat("Nope", 1);
    EXPECT_TRUE(log.Contains("\"Nope\" does not exist", LogLevel::Warning));
    // Writing an Int to a Float parameter is refused, not converted: Speed stays 0.25.
    a->SetInteger("Speed", 3);
    EXPECT_TRUE(log.Contains("is of type Float, not Int", LogLevel::Warning));
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.25f);
    EXPECT_EQ(a->GetInteger("Nope"), 0);
    // Flag is a Bool, and SetTrigger must not set it even though both read through GetBool.
    a->SetTrigger("Flag");
    EXPECT_FALSE(a->GetBool("Flag"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(3).name.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    a->SetRuntimeAnimatorController(nullptr);
    // Cleared again so that the count below covers exactly the two calls that follow.
    log.Clear();
    a->Play("Idle");
    a->SetBool("Flag", true);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "no controller: every call says so";
    Frames(2);  // ticking without a controller is harmless
}

TEST_F(AnimFixture, IdOverloadsMatchTheNamedOnes) {
    Animator* a = Animated(Controller(kMachine));
    const int speed = Animator::StringToHash("Speed");
    a->SetFloat(speed, 0.75f);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.75f);
    a->SetTrigger(Animator::StringToHash("Go"));
    Frames(1);
    // The short hash is taken from the state name alone, the full one from layer and state joined
    // by a dot.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Attack"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, Animator::StringToHash("Base.Attack"));
}

TEST_F(AnimFixture, SwappingTheControllerStartsItFromItsDefaults) {
    auto first = Controller(kMachine);
    Animator* a = Animated(first);
    // Mode 3 leads to Three, which has no way out, so both the value and the state would show if
    // they survived a swap.
    a->SetInteger("Mode", 3);
    Frames(5);
    ASSERT_EQ(Current(a), "Three");
    a->SetRuntimeAnimatorController(Controller(kFade));
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_EQ(a->layerCount(), 2);
    // Going back to the first controller gives Mode 0 and Idle: the values belong to the
    // animator's run, not to the shared controller.
    a->SetRuntimeAnimatorController(first);
    EXPECT_EQ(a->GetInteger("Mode"), 0);
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_TRUE(a->runtimeAnimatorController() == first);
}

TEST_F(AnimFixture, ParametersAndStatesPersistWhileDisabled) {
    Animator* a = Animated(Controller(kFade));
    Frames(30);
    a->SetEnabled(false);
    Frames(30);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4) << "a disabled animator waits";
    a->SetEnabled(true);
    // Only the 60 enabled frames of the 90 count, hence 1.0 and not 1.5.
    Frames(30);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4);
}

TEST_F(AnimFixture, AControllerDestroyedUnderneathLeavesTheAnimatorInert) {
    std::vector<ContentProblem> problems;
    // Built here rather than through Controller(), because the fixture would keep that one alive
    // until the test ends.
    auto owned = AnimatorController::FromText(kFade, "test.json", "Owned", problems);
    ASSERT_TRUE(owned);
    Animator* a = Animated(owned.get());
    Frames(2);
    owned.reset();
    // The animator still refers to the destroyed controller in these frames and must treat it as
    // having none.
    Frames(2);
    log.Clear();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).name.empty());
    a->Play("Idle");
    // At least one warning, as the exact number of messages is not part of the rule.
    EXPECT_GE(log.Count(LogLevel::Warning), 1);
}
