// The six ad-network stand-ins on the scriptable backend: the events of a load and of one show, watched to the
// end or closed early, come in each network's own order and on its own thread (AdMob, Vungle and IronSource
// on a worker, the others on the main thread; AppLovin as messages to its listener object in the next frame),
// and the app is paused while a show covers the screen. The desktop backend's overlay ends a show with the
// reward only once its countdown ran out.
#include "tests/EngineFixture.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/AdNetworks.h"
#include "engine/sdk/DesktopAds.h"
#include "engine/sdk/FakeAds.h"
#include "engine/sdk/SdkMessages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

#include <functional>
#include <memory>
#include <thread>

namespace {

using namespace engine::sdk;

// What the game's side of an SDK sees: each event with the thread it came on.
struct Events {
    std::vector<std::string> got;
    // Taken when the object is built, so an Events has to be created on the test's main thread.
    std::thread::id main = std::this_thread::get_id();
    // The two flags start at the neutral values for "or" and "and". Events from mixed threads
    // leave anyOffMain true and allOffMain false, which matches neither kind of network.
    bool anyOffMain = false, allOffMain = true;
    // The returned handler keeps a pointer to this object, so the Events must stay where it is and
    // outlive every call of the handler.
    std::function<void()> Note(std::string name) {
        return [this, name] { Add(name); };
    }
    void Add(const std::string& name) {
        const bool off = std::this_thread::get_id() != main;
        anyOffMain |= off;
        allOffMain &= off;
        got.push_back(name);
    }
};

// Receives AppLovin's events, which arrive as messages to a named object and not through
// callbacks; RegisterMethods ties the message name to the member function.
class AppLovinListener : public engine::Behaviour {
    BT_OBJECT(AppLovinListener, engine::Behaviour)
public:
    // Set by the AppLovin case before it loads; the handler uses it without a null check, so it
    // must be set before the first message comes.
    Events* events = nullptr;
    void onAppLovinEventReceived(std::string ev) { events->Add(ev); }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("onAppLovinEventReceived", &AppLovinListener::onAppLovinEventReceived);
    }
};

class AdNetworks : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        fake = FakeAdBackend::Install();
        engine::Register<AppLovinListener>();
        SdkMessages::Get();
    }
    void TearDown() override {
        // The engine goes down while the backend is still in place. Clearing the current backend
        // afterwards keeps the next test from inheriting this one, or the desktop backend the last
        // test installs.
        EngineFixture::TearDown();
        AdBackend::SetCurrent(nullptr);
    }
    std::shared_ptr<FakeAdBackend> fake;
};

// One row of the table: how to load and show with a network, and which events to expect. Loading
// and showing are closures because each SDK has its own API shape.
struct NetworkCase {
    const char* name;
    bool worker;  // the network's events come from its own thread
    // `load` is compared after the load and one frame. The other two hold just what follows, since
    // the test clears the record before the show.
    std::vector<std::string> load, watched, closedEarly;
    // Wires the SDK's events into `e`, then loads (returns whether it is ready) or shows.
    std::function<bool(Events& e)> loadOnce;
    std::function<void()> show;
};

// The caller owns the Facebook object and the closures hold a reference to that pointer, so it
// must outlive the returned table.
std::vector<NetworkCase> Cases(std::unique_ptr<FacebookRewardedVideoAd>& facebook) {
    return {
        {"EngineAds", false, {}, {"Finished"}, {"Skipped"},
         [](Events&) {
             // This network has no load event to wait for, hence the empty load list. Its show
             // closure is empty too, because the result goes to a callback given to Show and the
             // test makes that call itself.
             EngineAdsSdk::Get().Initialize("game", true);
             return EngineAdsSdk::Get().IsReady("rewardedVideo");
         },
         [] {}},
        {"Admob", true, {"OnAdLoaded"}, {"OnAdRewarded", "OnAdClosed"}, {"OnAdClosed"},
         [](Events& e) {
             // The instance is shared by all runs, so its handlers are assigned anew on every
             // load; those of the previous run point to an Events that no longer exists.
             auto& v = AdmobRewardBasedVideo::Instance();
             v.OnAdLoaded = e.Note("OnAdLoaded");
             v.OnAdRewarded = e.Note("OnAdRewarded");
             v.OnAdClosed = e.Note("OnAdClosed");
             v.LoadAd("unit");
             return v.IsLoaded();
         },
         [] { AdmobRewardBasedVideo::Instance().Show(); }},
        {"Vungle", true, {"playable"}, {"finished completed"}, {"finished not completed"},
         [](Events& e) {
             auto& v = VungleSdk::Get();
             // Two placements are initialised below, "R" and "S". Filtering on "R" keeps events
             // for the other out of the record.
             v.adPlayableEvent = [&e](const std::string& p, bool ok) { if (p == "R" && ok) e.Add("playable"); };
             // Vungle reports the end in one event whose flag tells a full watch from an early
             // close, so the flag is turned into two different names.
             v.onAdFinishedEvent = [&e](const std::string& p, bool done) {
                 if (p == "R") e.Add(done ? "finished completed" : "finished not completed");
             };
             v.init("app", {"R", "S"});
             v.loadAd("R");
             return v.IsAdvertAvailable("R");
         },
         [] { VungleSdk::Get().playAd("R"); }},
        {"IronSource", true, {"available"}, {"opened", "rewarded", "closed", "available"},
         {"opened", "closed", "available"},
         [](Events& e) {
             auto& s = IronSourceSdk::Get();
             // Only a change to available is recorded. A change to unavailable leaves no entry, so
             // the expected lists don't mention one.
             s.onRewardedVideoAvailabilityChangedEvent = [&e](bool a) { if (a) e.Add("available"); };
             s.onRewardedVideoAdOpenedEvent = e.Note("opened");
             s.onRewardedVideoAdRewardedEvent = e.Note("rewarded");
             s.onRewardedVideoAdClosedEvent = e.Note("closed");
             s.init("key", {"REWARDED_VIDEO"});
             return s.isRewardedVideoAvailable();
         },
         [] { IronSourceSdk::Get().showRewardedVideo(); }},
        {"FacebookAds", false, {"DidLoad"}, {"WillLogImpression", "DidSucceed", "DidClose"},
         {"WillLogImpression", "DidFail", "DidClose"},
         [&facebook](Events& e) {
             // The handlers belong to the object, so they are wired once when it is created. The
             // test drops the object after each show, which makes the next load build one bound to
             // the new Events.
             if (!facebook) {
                 facebook = std::make_unique<FacebookRewardedVideoAd>("placement");
                 facebook->RewardedVideoAdDidLoad = e.Note("DidLoad");
                 facebook->RewardedVideoAdWillLogImpression = e.Note("WillLogImpression");
                 facebook->RewardedVideoAdDidSucceed = e.Note("DidSucceed");
                 facebook->RewardedVideoAdDidFail = e.Note("DidFail");
                 facebook->RewardedVideoAdDidClose = e.Note("DidClose");
             }
             facebook->LoadAd();
             return facebook->IsValid();
         },
         [&facebook] { facebook->Show(); }},
        {"AppLovin", false, {"LOADEDREWARDED"}, {"DISPLAYEDREWARDED", "REWARDAPPROVED", "HIDDENREWARDED"},
         {"DISPLAYEDREWARDED", "HIDDENREWARDED"},
         [](Events& e) {
             // The second run finds the object and component of the first and reuses them, but
             // must point the listener at the new Events.
             auto* go = engine::GameObject::Find("AppLovinListener");
             if (!go) go = engine::GameObject::Create("AppLovinListener");
             auto* l = go->GetComponent<AppLovinListener>();
             if (!l) l = go->AddComponent<AppLovinListener>();
             l->events = &e;
             auto& s = AppLovinSdk::Get();
             s.InitializeSdk();
             // Messages are addressed by object name, so this string has to match the name of the
             // object created above.
             s.SetUnityAdListener("AppLovinListener");
             s.LoadIncent();
             return s.IsIncentReady();
         },
         [] { AppLovinSdk::Get().ShowRewardedInterstitial(); }},
    };
}

TEST_F(AdNetworks, EachNetworkSendsItsOwnEventsInItsOrderOnItsThread) {
    std::unique_ptr<FacebookRewardedVideoAd> facebook;
    for (const NetworkCase& c : Cases(facebook)) {
        SCOPED_TRACE(c.name);
        for (bool watch : {true, false}) {
            SCOPED_TRACE(watch ? "watched to the end" : "closed early");
            // A new record for each run also resets the thread flags.
            Events e;
            EngineAdsSdk& vendor = EngineAdsSdk::Get();
            // Readiness is checked as soon as the load call returns, before any frame has run.
            ASSERT_TRUE(c.loadOnce(e));
            Frames(1);  // messages are delivered in the next frame
            EXPECT_EQ(e.got, c.load);
            // Clears the names but not the thread flags, so the thread checks at the end cover the
            // load and the show together.
            e.got.clear();

            if (std::string(c.name) == "EngineAds")
                vendor.Show("rewardedVideo", [&e](ShowResult r) { e.Add(ShowResultName(r)); });
            else
                c.show();
            ASSERT_TRUE(fake->ShowOpen());
            Frames(1);
            EXPECT_FALSE(engine::Application::isFocused) << "the app runs on under the full-screen show";
            watch ? fake->FinishShow() : fake->CloseShow();
            // Focus must be back as soon as the show ends, without waiting for a frame.
            EXPECT_TRUE(engine::Application::isFocused);
            // Gives AppLovin's messages from the show their frame to arrive in.
            Frames(1);
            const auto& expected = watch ? c.watched : c.closedEarly;
            EXPECT_EQ(e.got, expected);  // IronSource offers its next video by itself
            // Worker networks need both flags true and the others both false, so a single event on
            // the wrong thread fails one of the two checks.
            EXPECT_EQ(e.allOffMain, c.worker) << "events on the wrong thread";
            EXPECT_EQ(e.anyOffMain, c.worker) << "events on the wrong thread";
            // The social network's object cannot load again after its close: the next load takes a new one.
            if (facebook) {
                facebook->Dispose();
                facebook.reset();
            }
        }
    }
}

TEST_F(AdNetworks, AScriptedWorkerMovesAMainThreadNetworkOffTheMainThread) {
    // The script has to be changed before LoadAd, which is the call that produces the event.
    fake->scripts["FacebookAds"].worker = true;
    Events e;
    FacebookRewardedVideoAd ad("placement");
    ad.RewardedVideoAdDidLoad = e.Note("DidLoad");
    ad.LoadAd();
    // No frame runs in between, so the worker's event must have been recorded by the time LoadAd
    // returns.
    EXPECT_EQ(e.got, std::vector<std::string>{"DidLoad"});
    EXPECT_TRUE(e.allOffMain);
}

TEST_F(AdNetworks, TheDesktopOverlayPaysOnlyAfterItsCountdown) {
    auto desktop = std::make_shared<DesktopAdBackend>();
    // Takes the place of the fake from SetUp for this test; TearDown clears it again.
    AdBackend::SetCurrent(desktop);
    const float video = desktop->TuningOf("Admob").videoSeconds;
    ASSERT_GT(video, 1.0f);
    for (bool waitForTheEnd : {false, true}) {
        SCOPED_TRACE(waitForTheEnd ? "closed after the countdown" : "closed during the countdown");
        std::vector<std::string> got;
        desktop->Show("Admob", {[&] { got.push_back("reward"); },
                                [&](bool paid) { got.push_back(paid ? "closed paid" : "closed"); }});
        // For a 10 s video this waits 5 s in the first pass and 10.5 s in the second, clearly on
        // either side of the countdown's end.
        Seconds(waitForTheEnd ? video + 0.5f : video / 2);
        engine::Transform* close = nullptr;
        // Skips overlays already marked for destruction, so the second pass can't pick up the one
        // closed in the first.
        for (engine::Transform* t : engine::UiSystem::Get().overlay().transform().children())
            if (t->gameObject().name() == "AdVideo" && !t->gameObject().destroyPending()) close = t->Find("CloseAd");
        ASSERT_TRUE(close);
        close->gameObject().GetComponent<engine::Button>()->Press();
        Frames(1);
        // After the countdown the reward comes before the close, and the close reports it as paid.
        // An early close gives a single event and no reward.
        EXPECT_EQ(got, waitForTheEnd ? (std::vector<std::string>{"reward", "closed paid"})
                                     : (std::vector<std::string>{"closed"}));
    }
}

}  // namespace
