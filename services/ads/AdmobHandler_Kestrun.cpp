/*
 * Connects AdMob's callbacks to the start-up chain, the menu scene and the shared rewarded video
 * reports. Awake publishes the instance, reads the ids and installs hooks through which
 * PluginManager reaches this handler; Initialize then creates the interstitial, which the other
 * interstitial methods need. Each request or show sets its callbacks before calling the SDK, and
 * the callbacks queue their work through QueueForHandler. Rewarded videos use the SDK's single
 * shared object, so their callbacks are replaced on each request or show.
 */
#include "services/ads/AdmobHandler_Kestrun.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "services/ads/AdNetworkSettings.h"
#include "services/ads/MenuAdHandler_Kestrun.h"
#include "services/core/PluginManager.h"
#include "services/core/ServerDataHandler.h"

namespace game {

namespace {
struct AdmobState {
    engine::Ref<AdmobHandler_Kestrun> Instance;
};
// A missing PluginManager counts as offline, so callers need no null test of their own.
bool Online() { return PluginManager::Instance && PluginManager::Instance->isInternetAvailable; }
}  // namespace

// Returns the slot itself by reference, which lets Awake assign to it.
engine::Ref<AdmobHandler_Kestrun>& AdmobHandler_Kestrun::Instance() {
    return engine::Engine::Get().State<AdmobState>().Instance;
}

void AdmobHandler_Kestrun::RegisterMethods(engine::MethodTable& m) {
    m.Add("Initialize", &AdmobHandler_Kestrun::Initialize);
    m.Add("ShowInterstialAd", &AdmobHandler_Kestrun::ShowInterstialAd);
}

void AdmobHandler_Kestrun::Awake() {
    Instance() = this;
    Enter(ADS::ADMOB, this);
    InterstitialAdID = AdNetworkSettings::Text("Admob", "InterstitialAdID").value_or("");
    rewardedVideoAdID = AdNetworkSettings::Text("Admob", "rewardedVideoAdID").value_or("");
    auto& hooks = PluginManager::Hooks();
    // A hook that is already set is kept. The lambdas capture nothing and look up Instance() when
    // called, so a hook installed by an earlier handler still reaches the current one.
    if (!hooks.initAdmob)
        hooks.initAdmob = [] {
            if (AdmobHandler_Kestrun* h = Instance().get()) h->Initialize();
        };
    if (!hooks.admobInterstitialLoaded)
        hooks.admobInterstitialLoaded = [] {
            AdmobHandler_Kestrun* h = Instance().get();
            return h && h->interstitial && h->interstitial->IsLoaded();
        };
    if (!hooks.showAdmobInterstitial)
        hooks.showAdmobInterstitial = [] {
            if (AdmobHandler_Kestrun* h = Instance().get()) h->ShowInterstialAd();
        };
}

void AdmobHandler_Kestrun::Start() { rewardBasedVideo = &engine::sdk::AdmobRewardBasedVideo::Instance(); }

// Needs the id read in Awake. The interstitial object is created in either case, but its ad is
// requested only when ADMOB is the first entry of MenuAds; with the list missing, empty or led by
// another network, nothing is loaded here.
void AdmobHandler_Kestrun::Initialize() {
    interstitial = std::make_unique<engine::sdk::AdmobInterstitial>(InterstitialAdID);
    const ServerDataHandler* data = ServerDataHandler::Instance.get();
    if (data && data->BaseData && !data->BaseData->MenuAds.empty() && data->BaseData->MenuAds.front() == ADS::ADMOB)
        RequestInterstitial(RequestPage::Menu_Page);
}

void AdmobHandler_Kestrun::RequestInterstitial(RequestPage) {
    // Nothing is requested while offline, before Initialize has made the object, or when an ad is
    // already waiting to be shown.
    if (!Online() || !interstitial || interstitial->IsLoaded()) return;
    // Without its ad unit the menu ad cannot load: the start-up chain goes on at once, as after a failed load.
    if (InterstitialAdID.empty()) {
        OnInterstitialAnswered(false);
        return;
    }
    engine::Ref<engine::Behaviour> self(this);
    // Both callbacks are in place before LoadAd, as the answer may come at any moment after it.
    interstitial->OnAdLoaded = [self] { QueueForHandler(self, [] { Instance()->OnInterstitialAnswered(true); }); };
    interstitial->OnAdFailedToLoad = [self](const std::string&) {
        QueueForHandler(self, [] { Instance()->OnInterstitialAnswered(false); });
    };
    interstitial->LoadAd();
}

// Common end of a request, for success, failure and a missing id alike. Both callbacks are removed
// first, so a late second event finds nothing to call.
void AdmobHandler_Kestrun::OnInterstitialAnswered(bool loaded) {
    if (!interstitial) return;
    interstitial->OnAdLoaded = nullptr;
    interstitial->OnAdFailedToLoad = nullptr;
    if (!loaded) engine::Debug::Log("Admob Request Failed");
    // The start-up chain waits for this answer only while the start scene is still open.
    if (engine::SceneManager::GetActiveScene().buildIndex == 0) {
        // Set after a failed load too: the flag says that the start-up request was answered, not
        // that an ad is ready.
        isIntialized = true;
        if (PluginManager* pm = PluginManager::Instance.get()) pm->OnAdmobInitialized();
    }
    if (loaded) engine::Debug::Log("Admob Request Loaded");
}

// Shows the interstitial and, once it is closed, continues to the game scene. The hook
// admobInterstitialLoaded is the matching test for whether an ad is there to show.
void AdmobHandler_Kestrun::ShowInterstialAd() {
    if (!interstitial) return;
    engine::Ref<engine::Behaviour> self(this);
    interstitial->OnAdClosed = [self] {
        QueueForHandler(self, [] {
            AdmobHandler_Kestrun* h = Instance().get();
            if (h && h->interstitial) h->interstitial->OnAdClosed = nullptr;
            // Closing moves the game on only from the scene with build index 1. In another scene
            // the callback is just removed.
            if (engine::SceneManager::GetActiveScene().buildIndex != 1) return;
            if (MenuAdHandler_Kestrun* menu = MenuAdHandler_Kestrun::Instance.get()) menu->LoadGameScene();
        });
    };
    interstitial->Show();
}

void AdmobHandler_Kestrun::RequestRewardedVideo() {
    // Start normally sets this pointer; the lookup here covers a request that arrives before Start
    // has run.
    if (!rewardBasedVideo) rewardBasedVideo = &engine::sdk::AdmobRewardBasedVideo::Instance();
    // A video that is still loaded is reported at once, without a new load and without touching
    // the callbacks.
    if (rewardBasedVideo->IsLoaded()) {
        ReportReady(ADS::ADMOB, "Admob Rewarded Video Request Loaded");
        return;
    }
    if (rewardedVideoAdID.empty()) {
        ReportFailed(ADS::ADMOB, "Admob Rewarded Video Request Failed");
        return;
    }
    engine::Ref<engine::Behaviour> self(this);
    auto* video = rewardBasedVideo;
    auto unsubscribe = [video] {
        video->OnAdLoaded = nullptr;
        video->OnAdFailedToLoad = nullptr;
    };
    // The events arrive on the SDK's thread: they only queue; unsubscribing happens on the main thread, and
    // `answered` keeps a second answer of the same request from counting.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    // exchange returns the old value: the first event reads false and goes on, a second reads true
    // and stops, even if the two arrive on different threads. The flag is shared because both
    // callbacks need the same one after this method has returned.
    video->OnAdLoaded = [self, unsubscribe, answered] {
        if (answered->exchange(true)) return;
        QueueForHandler(self, [unsubscribe] {
            unsubscribe();
            ReportReady(ADS::ADMOB, "Admob Rewarded Video Request Loaded");
        });
    };
    video->OnAdFailedToLoad = [self, unsubscribe, answered](const std::string&) {
        if (answered->exchange(true)) return;
        QueueForHandler(self, [unsubscribe] {
            unsubscribe();
            ReportFailed(ADS::ADMOB, "Admob Rewarded Video Request Failed");
        });
    };
    video->LoadAd(rewardedVideoAdID);
}

// Runs one show to a single outcome, either completed or closed early. Whichever event comes first
// sets `done` and queues the report; the other returns at its first line.
void AdmobHandler_Kestrun::ShowRewardedVideo() {
    if (!rewardBasedVideo) return;
    engine::Ref<engine::Behaviour> self(this);
    auto* video = rewardBasedVideo;
    auto unsubscribe = [video] {
        video->OnAdRewarded = nullptr;
        video->OnAdClosed = nullptr;
    };
    // The rewarded event ends the show, so the close that follows it is not seen.
    auto done = std::make_shared<std::atomic<bool>>(false);
    video->OnAdRewarded = [self, unsubscribe, done] {
        if (done->exchange(true)) return;
        QueueForHandler(self, [unsubscribe] {
            unsubscribe();
            ReportCompleted();
        });
    };
    video->OnAdClosed = [self, unsubscribe, done] {
        if (done->exchange(true)) return;
        QueueForHandler(self, [unsubscribe] {
            unsubscribe();
            if (PluginManager* pm = PluginManager::Instance.get()) {
                // Reached only when the close came before the reward. The loaded network is reset
                // before the new request, so that request does not start with the used video still
                // marked as loaded.
                pm->LoadedRewardedAd = ADS::NONE;
                pm->RequestRewardedVideoAd();
            }
            ReportClosedEarly();
        });
    };
    video->Show();
}

}  // namespace game
