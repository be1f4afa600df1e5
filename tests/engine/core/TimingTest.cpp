// Invokes, routines, messages and the time scale.
#include "tests/EngineFixture.h"

#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Target for the scheduling calls. Its counters show how often a method ran, and steps shows the
// order in which its routines advanced.
class Timer : public Behaviour {
    BT_OBJECT(Timer, Behaviour)
public:
    int ticks = 0;
    int pings = 0;
    std::string lastArg;
    std::vector<std::string> steps;
    void Tick() { ++ticks; }
    void Ping(std::string s) {
        ++pings;
        lastArg = s;
    }
    void StopSelf() { CancelInvoke("Tick"); }
    void Unlisted() { ++ticks; }  // deliberately not in the method table
    // Maps the names used by Invoke and SendMessage to member functions. The member pointer
    // overloads need the entry too, so a method left out can't be scheduled either way.
    static void RegisterMethods(MethodTable& m) {
        m.Add("Tick", &Timer::Tick);
        m.Add("Ping", &Timer::Ping);
        m.Add("StopSelf", &Timer::StopSelf);
    }
    Routine Scaled() {
        steps.push_back("begin");
        co_await WaitForSeconds{1.0f};
        steps.push_back("scaled");
    }
    Routine Realtime() {
        // Even a wait of zero suspends: "real" is not in steps right after StartCoroutine, only
        // once frames have run.
        co_await WaitForSecondsRealtime{0.0f};
        steps.push_back("real");
    }
    Routine Frames3() {
        for (int i = 0; i < 3; ++i) {
            // The wait comes before the push, so starting the routine records nothing and each
            // later frame adds one entry.
            co_await NextFrame{};
            steps.push_back("frame");
        }
    }
};

class TimingTest : public bt_test::EngineFixture {
protected:
    Timer* Make() { return GameObject::Create("T")->AddComponent<Timer>(); }
};

}  // namespace

TEST_F(TimingTest, InvokeRunsOnTheScaledClockAndHoldsAtTimeScaleZero) {
    Timer* t = Make();
    t->Invoke("Tick", 0.5f);
    // 0.45 of the 0.5 second has passed. The paused three seconds count for nothing, and the last
    // 0.1 takes the clock to about 0.55.
    Seconds(0.45f);
    EXPECT_EQ(t->ticks, 0);
    Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_EQ(t->ticks, 0);
    EXPECT_TRUE(t->IsInvoking("Tick"));
    Time::SetTimeScale(1);
    Seconds(0.1f);
    EXPECT_EQ(t->ticks, 1);
    EXPECT_FALSE(t->IsInvoking("Tick"));
}

TEST_F(TimingTest, InvokesSurviveDisableAndDeactivationButDieWithTheComponent) {
    Timer* t = Make();
    t->Invoke("Tick", 0.2f);
    t->Invoke("Tick", 0.2f);  // the same name may be pending twice
    t->SetEnabled(false);
    t->gameObject().SetActive(false);
    Seconds(0.3f);
    // Both pending calls ran, although the component was disabled and its object inactive when
    // they fell due.
    EXPECT_EQ(t->ticks, 2);
    t->Invoke("Tick", 0.2f);
    Ref<Timer> ref(t);
    Destroy(t);
    // Destruction waits for the end of the frame. Half a second then passes, well beyond the 0.2
    // at which the pending call would have fired.
    Frames(1);
    Seconds(0.5f);
    EXPECT_FALSE(ref);  // and nothing crashed calling into it
}

TEST_F(TimingTest, InvokeRepeatingAndCancel) {
    Timer* t = Make();
    t->InvokeRepeating("Tick", 0.1f, 0.25f);
    Seconds(1.0f);  // fires at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(t->ticks, 4);
    // Due at about 1.05, just before the next tick at 1.1, so the count stays at 4. StopSelf
    // cancels the repetition from inside an invoked call.
    t->Invoke("StopSelf", 0.05f);
    Seconds(1.0f);
    EXPECT_EQ(t->ticks, 4);
    EXPECT_FALSE(t->IsInvoking("Tick"));
    // StopSelf was scheduled once and has run, so with Tick cancelled nothing at all is pending.
    EXPECT_FALSE(t->IsInvoking());
}

TEST_F(TimingTest, UnknownMethodNamesWarnAndDoNothing) {
    Timer* t = Make();
    t->Invoke("Nope", 0.1f);
    t->gameObject().SendMessage("AlsoNope");
    Seconds(0.5f);
    EXPECT_TRUE(log.Contains("Nope", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("AlsoNope", LogLevel::Warning));
}

TEST_F(TimingTest, MemberPointersNameTheRegisteredMethodAndAnUnregisteredOneFailsLoudly) {
    Timer* t = Make();
    t->InvokeRepeating(&Timer::Tick, 0.1f, 0.25f);
    EXPECT_TRUE(t->IsInvoking(&Timer::Tick));
    EXPECT_TRUE(t->IsInvoking("Tick"));  // the same schedule, whichever way it is named
    Seconds(0.5f);
    // Fires at 0.1 and 0.35. The next would be at 0.6, after the half second.
    EXPECT_EQ(t->ticks, 2);
    t->CancelInvoke(&Timer::Tick);
    EXPECT_FALSE(t->IsInvoking());
    // Shows that the registered method caused no error, so the one found at the end comes from
    // Unlisted.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    t->Invoke(&Timer::Unlisted, 0.1f);
    Seconds(0.3f);
    // Unlisted would raise ticks to 3 if it ran, so an unchanged 2 proves it was not called.
    EXPECT_EQ(t->ticks, 2);
    EXPECT_FALSE(t->IsInvoking());
    EXPECT_FALSE(t->IsInvoking(&Timer::Unlisted));
    EXPECT_TRUE(log.Contains("not registered in the method table of Timer", LogLevel::Error));
}

TEST_F(TimingTest, SendAndBroadcastMessageWithAnArgument) {
    Timer* t = Make();
    auto* child = GameObject::Create("Child", &t->transform());
    Timer* c = child->AddComponent<Timer>();
    t->gameObject().SendMessage("Ping", std::string("hello"));
    EXPECT_EQ(t->pings, 1);
    EXPECT_EQ(c->pings, 0);
    // Reaches the object and its children, where SendMessage stays on the object. So t goes from
    // one ping to two and c from none to one.
    t->gameObject().BroadcastMessage("Ping", std::string("all"));
    EXPECT_EQ(c->pings, 1);
    EXPECT_EQ(c->lastArg, "all");
    t->gameObject().SendMessage("Ping", 5);  // wrong argument type: ignored with a warning
    // Still 2, one from the send and one from the broadcast. The int was not converted to a
    // string.
    EXPECT_EQ(t->pings, 2);
    EXPECT_TRUE(log.Contains("wrong type", LogLevel::Warning));
}

TEST_F(TimingTest, RoutinesScaledWaitsHoldAtZeroWhileRealtimeWaitsDoNot) {
    Timer* t = Make();
    t->StartCoroutine(t->Scaled());
    t->StartCoroutine(t->Realtime());
    EXPECT_EQ(t->steps, std::vector<std::string>{"begin"});  // runs to the first wait at once
    Time::SetTimeScale(0);
    Seconds(2);
    // The scaled wait has made no progress in the two paused seconds, so it still needs its full
    // second afterwards.
    EXPECT_EQ(t->steps, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1);
    Seconds(1.05f);
    EXPECT_EQ(t->steps.back(), "scaled");
}

TEST_F(TimingTest, RoutinesStopOnDeactivationButNotOnDisable) {
    Timer* t = Make();
    t->StartCoroutine(t->Frames3());
    t->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(t->steps.size(), 1u);
    t->gameObject().SetActive(false);
    // Reactivating does not resume the routine: deactivation ended it, and five more frames add no
    // step.
    t->gameObject().SetActive(true);
    Frames(5);
    EXPECT_EQ(t->steps.size(), 1u);
    // A routine can't start on an inactive object.
    t->gameObject().SetActive(false);
    EXPECT_FALSE(t->StartCoroutine(t->Frames3()));
}

TEST_F(TimingTest, UpdateSeesZeroDeltaWhilePausedAndFixedStepsStop) {
    struct Counter : Behaviour {
        int fixed = 0, updates = 0;
        // Starts at a value no frame would produce, so the 0 expected at the end must have been
        // stored by Update.
        float lastDelta = -1;
        void FixedUpdate() override { ++fixed; }
        void Update() override {
            ++updates;
            lastDelta = Time::deltaTime();
        }
    };
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    Seconds(1.0f);
    // About 50 fixed steps fit in one scaled second. One more or less is allowed for where the
    // frame boundaries fall.
    EXPECT_NEAR(c->fixed, 50, 1);
    Time::SetTimeScale(0);
    int fixedBefore = c->fixed, updatesBefore = c->updates;
    Frames(30);
    EXPECT_EQ(c->fixed, fixedBefore);
    // Update still runs on every paused frame. Only the fixed steps stop, as no scaled time builds
    // up for them.
    EXPECT_EQ(c->updates, updatesBefore + 30);
    EXPECT_EQ(c->lastDelta, 0.0f);
}
