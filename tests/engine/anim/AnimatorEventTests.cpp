// Animation events: once per pass of their state, with their argument, while fading out, never at time scale
// 0, and safely when a handler tears the object down.
#include "tests/engine/anim/AnimTestSupport.h"

#include "engine/core/Time.h"

using namespace engine;
using animtest::AnimFixture;
using animtest::EventProbe;

namespace {

// Event times are fractions of the state's length, so Punch's 0.25 falls at 0.15 s and its 0.5 at
// 0.3 s. Punch lists the later event first, so a run in file order would be noticed. Walk comes
// first and is the state the animator starts in.
const char* kEvents = R"({
  "layers": [{
    "name": "Base",
    "states": [
      {"name": "Walk", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "FootStep"}]},
      {"name": "Punch", "length": 0.6, "events": [{"time": 0.5, "function": "Hit", "string": "Right"},
                                                  {"time": 0.25, "function": "Count", "int": 7}]},
      {"name": "Spin", "length": 0.1, "loop": true, "events": [{"time": 0.5, "function": "Step"}]},
      {"name": "Start", "length": 1, "loop": true, "events": [{"time": 0, "function": "Step"}]},
      {"name": "Twice", "length": 1, "events": [{"time": 0.2, "function": "Step"}, {"time": 0.3, "function": "Step"}]}
    ]
  }]
})";

}  // namespace

class AnimEventTest : public AnimFixture {
  protected:
    void SetUp() override {
        AnimFixture::SetUp();
        animator = Animated(Controller(kEvents));
        // The probe sits on the animator's own object, where the events are delivered.
        probe = animator->gameObject().AddComponent<EventProbe>();
    }
    Animator* animator = nullptr;
    EventProbe* probe = nullptr;
};

TEST_F(AnimEventTest, LoopingStateFiresOncePerLoop) {
    // Walk passes its event at 0.5, 1.5 and 2.5 s; the next pass is due at 3.5 s.
    Seconds(3.2f);
    EXPECT_EQ(probe->CountOf("FootStep"), 3);
    Seconds(0.2f);  // 3.4 s: no new pass has reached 0.5
    EXPECT_EQ(probe->CountOf("FootStep"), 3);
}

TEST_F(AnimEventTest, StateThatDoesNotLoopFiresOnceWithTheArgumentsInTimeOrder) {
    animator->Play("Punch");
    Seconds(2);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Count:7", "Hit:Right"}));
    // The explicit time 0 is what restarts Punch: Play without a time leaves a running state as it
    // is.
    animator->Play("Punch", 0, 0);  // a new pass
    Seconds(0.5f);
    EXPECT_EQ(probe->CountOf("Hit:Right"), 2);
}

TEST_F(AnimEventTest, OneLongFrameFiresEveryPassItCovers) {
    animator->Play("Spin");
    // The event lies at 0.05, 0.15 and 0.25 s, all inside this one frame.
    eng().Frame(0.3f);  // three passes of a 0.1 s loop
    EXPECT_EQ(probe->CountOf("Step"), 3);
}

TEST_F(AnimEventTest, EventAtTheStartFiresWhenTheStateStartsAndAtEachLoop) {
    animator->Play("Start");
    Frames(1);
    EXPECT_EQ(probe->CountOf("Step"), 1);
    Seconds(1.1f);
    EXPECT_EQ(probe->CountOf("Step"), 2);
}

TEST_F(AnimEventTest, FadingOutStateStillFiresItsEvents) {
    animator->Play("Punch");
    Seconds(0.2f);                   // Punch at 0.33
    animator->CrossFade("Walk", 1);  // a 1 s blend away from Punch
    Seconds(0.2f);                   // Punch passes 0.5 while fading out
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(probe->CountOf("Hit:Right"), 1);
}

TEST_F(AnimEventTest, NothingFiresAtTimeScaleZero) {
    Seconds(0.4f);
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(probe->CountOf("FootStep"), 0);
    Time::SetTimeScale(1);
    // Scaled time is now 0.6 s. Had the paused second counted, the event would have fired during
    // the pause.
    Seconds(0.2f);
    EXPECT_EQ(probe->CountOf("FootStep"), 1);
}

TEST_F(AnimEventTest, EventWithoutReceiverWarns) {
    DestroyImmediate(probe);
    Seconds(0.6f);
    EXPECT_TRUE(log.Contains("FootStep", LogLevel::Warning));
}

TEST_F(AnimEventTest, HandlerThatDestroysTheAnimatorStopsTheRemainingEvents) {
    animator->Play("Twice");
    Animator* a = animator;
    probe->onStep = [a] { DestroyImmediate(a); };
    // The Ref turns false once its object is destroyed, which the raw pointer cannot show.
    Ref<Animator> alive(a);
    eng().Frame(0.32f);  // both events are due in this frame
    EXPECT_FALSE(alive);
    EXPECT_EQ(probe->CountOf("Step"), 1);
    // Later frames must run without touching the destroyed animator.
    Frames(2);
}

TEST_F(AnimEventTest, HandlerThatSwapsTheControllerStopsTheOldControllersEvents) {
    animator->Play("Twice");
    Animator* a = animator;
    // The fixture owns both controllers, so the old one outlives the handler that replaces it. The
    // new one starts in Walk, and Twice's event at 0.3 is dropped.
    probe->onStep = [a, this] { a->SetRuntimeAnimatorController(Controller(kEvents)); };
    eng().Frame(0.32f);
    EXPECT_EQ(probe->CountOf("Step"), 1);
    EXPECT_EQ(Current(a), "Walk");
}
