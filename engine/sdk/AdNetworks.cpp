/*
 * Gives each ad network its own calls and events on top of one shared AdBackend. A load asks the
 * backend, whose answer sets a ready flag and is then reported to the game; a show needs that
 * flag, clears it, and goes through ShowFullScreen(), which pauses the app until the ad closes.
 * Backend answers can arrive after a network object is destroyed, so callbacks that use `this`
 * first check a token that expires with the object.
 */
#include "engine/sdk/AdNetworks.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/sdk/DesktopAds.h"
#include "engine/sdk/SdkLog.h"
#include "engine/sdk/SdkMessages.h"

#include <thread>

namespace engine::sdk {

namespace {
// A function-local static is built on first use, so no other static's initialisation order
// matters.
std::shared_ptr<AdBackend>& CurrentBackend() {
    static std::shared_ptr<AdBackend> backend;
    return backend;
}
constexpr const char* kRewardedPlacement = "rewardedVideo";
}  // namespace

// Creates the desktop backend only when none is installed, so SetCurrent(nullptr) brings back a
// new default on the next call.
std::shared_ptr<AdBackend> AdBackend::Current() {
    if (!CurrentBackend()) CurrentBackend() = std::make_shared<DesktopAdBackend>();
    return CurrentBackend();
}
void AdBackend::SetCurrent(std::shared_ptr<AdBackend> backend) { CurrentBackend() = std::move(backend); }

const char* ShowResultName(ShowResult r) {
    switch (r) {
        case ShowResult::Finished: return "Finished";
        case ShowResult::Skipped: return "Skipped";
        // Breaking out to the shared return also gives a value outside the enum a valid name.
        case ShowResult::Failed: break;
    }
    return "Failed";
}

// The backend is fixed at construction; a later SetCurrent() does not reach networks that already
// exist.
AdNetwork::AdNetwork(std::string name, bool worker)
    : backend_(AdBackend::Current()), name_(std::move(name)), worker_(worker) {}

// Taking the event by value means a handler may reassign its own callback member while it runs.
// Joining the worker keeps events in order, but the calling thread is blocked meanwhile, so a
// handler that waits for that thread would deadlock.
void AdNetwork::Emit(std::function<void()> event) const {
    if (!event) return;
    if (backend_->FromWorker(name_, worker_))
        std::thread(std::move(event)).join();
    else
        event();
}

void AdNetwork::ShowFullScreen(AdBackend::ShowEvents events) {
    // The SDK's activity covers the game: the app is paused until it closes.
    Application::SetPaused(true);
    // The caller's closed callback is wrapped so that the app is resumed before it runs.
    // rewardEarned is passed on unchanged and therefore runs while the app is still paused. The
    // pause lasts until the backend calls closed.
    auto closed = std::move(events.closed);
    events.closed = [closed](bool rewarded) {
        Application::SetPaused(false);
        if (closed) closed(rewarded);
    };
    backend_->Show(name(), std::move(events));
}

// --- the engine vendor's network ---

EngineAdsSdk::EngineAdsSdk() : AdNetwork("EngineAds", false) {}

EngineAdsSdk& EngineAdsSdk::Get() { return Engine::Get().State<EngineAdsSdk>(); }

void EngineAdsSdk::Initialize(const std::string& gameId, bool testMode) {
    // The game id is the build's own: it is handed to the network and never written to the log.
    (void)gameId;
    Debug::Log("{}: EngineAds initialised (test mode {})", kSdkLog, testMode);
    initialized_ = true;
    LoadPlacement(kRewardedPlacement);
}

// The answer captures the shared map instead of `this`, so it can be written even after the
// network object is gone and needs no token. An unfilled request leaves the placement not ready
// and is not repeated here.
void EngineAdsSdk::LoadPlacement(const std::string& placement) {
    (*ready_)[placement] = false;
    backend_->Load(name(), [ready = ready_, placement](bool filled) {
        if (filled) (*ready)[placement] = true;
    });
}

// Uses find() so that asking about an unknown placement answers false without adding it to the
// map.
bool EngineAdsSdk::IsReady(const std::string& placement) const {
    auto it = ready_->find(placement);
    return initialized_ && it != ready_->end() && it->second;
}

void EngineAdsSdk::Show(const std::string& placement, std::function<void(ShowResult)> finished) {
    if (!IsReady(placement)) {
        // A placement that isn't ready still gets its callback, with Failed, before Show()
        // returns; the app is not paused.
        Emit([finished] { if (finished) finished(ShowResult::Failed); });
        return;
    }
    (*ready_)[placement] = false;
    auto token = Token();
    ShowFullScreen({{}, [this, token, placement, finished](bool rewarded) {
                        if (token.expired()) return;
                        Emit([finished, rewarded] {
                            if (finished) finished(rewarded ? ShowResult::Finished : ShowResult::Skipped);
                        });
                        // Reloading comes after the finish callback, so inside that callback the
                        // placement still reads as not ready.
                        LoadPlacement(placement);
                    }});
}

// --- AdMob ---

AdmobRewardBasedVideo::AdmobRewardBasedVideo() : AdNetwork("Admob", true) {}

AdmobRewardBasedVideo& AdmobRewardBasedVideo::Instance() { return Engine::Get().State<AdmobRewardBasedVideo>(); }

void AdmobRewardBasedVideo::LoadAd(const std::string& adUnitId) {
    (void)adUnitId;
    Debug::Log("{}: Admob rewarded load", kSdkLog);
    auto token = Token();
    // The flag is stored before the event goes out, so a handler that calls IsLoaded() or Show()
    // sees the new state. The failure callback needs an argument, so it is wrapped in a lambda;
    // Emit() can't tell that the inner callback is empty, hence the check inside.
    backend_->Load(name(), [this, token](bool filled) {
        if (token.expired()) return;
        *loaded_ = filled;
        if (filled)
            Emit(OnAdLoaded);
        else
            Emit([cb = OnAdFailedToLoad] { if (cb) cb("No fill"); });
    });
}

void AdmobRewardBasedVideo::Show() {
    // Without a loaded ad nothing happens and no event is sent. The flag is cleared before the
    // show, so each load pays for one show at most.
    if (!*loaded_) return;
    *loaded_ = false;
    auto token = Token();
    ShowFullScreen({[this, token] { if (!token.expired()) Emit(OnAdRewarded); },
                    [this, token](bool) { if (!token.expired()) Emit(OnAdClosed); }});
}

AdmobInterstitial::AdmobInterstitial(std::string adUnitId) : AdNetwork("Admob", true), adUnit_(std::move(adUnitId)) {}

void AdmobInterstitial::LoadAd() {
    auto token = Token();
    // Loads are requested under a separate name, so a backend can tell them from rewarded-video
    // loads, while the show and the choice of thread go by name(), which is "Admob" for both
    // classes.
    backend_->Load("AdmobInterstitial", [this, token](bool filled) {
        if (token.expired()) return;
        *loaded_ = filled;
        if (filled)
            Emit(OnAdLoaded);
        else
            Emit([cb = OnAdFailedToLoad] { if (cb) cb("No fill"); });
    });
}

void AdmobInterstitial::Show() {
    if (!*loaded_) return;
    *loaded_ = false;
    auto token = Token();
    ShowFullScreen({{}, [this, token](bool) { if (!token.expired()) Emit(OnAdClosed); }});
}

// --- Vungle ---

VungleSdk::VungleSdk() : AdNetwork("Vungle", true) {}

VungleSdk& VungleSdk::Get() { return Engine::Get().State<VungleSdk>(); }

// Only registers the placements as not ready; each one needs its own loadAd(). Calling init again
// resets the listed placements, including any already loaded.
void VungleSdk::init(const std::string& appId, const std::vector<std::string>& placements) {
    (void)appId;
    Debug::Log("{}: Vungle init ({} placements)", kSdkLog, placements.size());
    for (const std::string& p : placements) (*ready_)[p] = false;
    Emit(onInitializeEvent);
}

bool VungleSdk::IsAdvertAvailable(const std::string& placement) const {
    auto it = ready_->find(placement);
    return it != ready_->end() && it->second;
}

// Both outcomes arrive through adPlayableEvent, and an unfilled answer also clears an earlier
// ready state.
void VungleSdk::loadAd(const std::string& placement) {
    auto token = Token();
    backend_->Load(name(), [this, token, placement](bool filled) {
        if (token.expired()) return;
        (*ready_)[placement] = filled;
        Emit([cb = adPlayableEvent, placement, filled] { if (cb) cb(placement, filled); });
    });
}

void VungleSdk::playAd(const std::string& placement) {
    if (!IsAdvertAvailable(placement)) return;
    (*ready_)[placement] = false;
    auto token = Token();
    ShowFullScreen({{}, [this, token, placement](bool rewarded) {
                        if (token.expired()) return;
                        // The callback is bound together with its arguments because Emit() takes a
                        // function without parameters.
                        Emit([cb = onAdFinishedEvent, placement, rewarded] { if (cb) cb(placement, rewarded); });
                    }});
}

// Pausing only records a flag that paused() reports; loads and shows do not consult it.
void VungleSdk::onPause() { paused_ = true; }
void VungleSdk::onResume() { paused_ = false; }

// --- IronSource ---

IronSourceSdk::IronSourceSdk() : AdNetwork("IronSource", true) {}

IronSourceSdk& IronSourceSdk::Get() { return Engine::Get().State<IronSourceSdk>(); }

void IronSourceSdk::init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    (void)appKey;
    Debug::Log("{}: IronSource init ({} ad units)", kSdkLog, adUnits.size());
    LoadNext();
}

void IronSourceSdk::validateIntegration() const { Debug::Log("{}: IronSource integration checked", kSdkLog); }

// Called by init and after each closed show. The availability event is sent for every answer, even
// when the value hasn't changed.
void IronSourceSdk::LoadNext() {
    auto token = Token();
    backend_->Load(name(), [this, token](bool filled) {
        if (token.expired()) return;
        *available_ = filled;
        Emit([cb = onRewardedVideoAvailabilityChangedEvent, filled] { if (cb) cb(filled); });
    });
}

void IronSourceSdk::showRewardedVideo() {
    if (!*available_) return;
    *available_ = false;
    auto token = Token();
    // The opened event goes out before ShowFullScreen() pauses the app, and availability already
    // reads false by then.
    Emit(onRewardedVideoAdOpenedEvent);
    ShowFullScreen({[this, token] { if (!token.expired()) Emit(onRewardedVideoAdRewardedEvent); },
                    [this, token](bool) {
                        if (token.expired()) return;
                        Emit(onRewardedVideoAdClosedEvent);
                        // The next load starts after the closed handler has returned, so its
                        // availability event can't overtake the closed event.
                        LoadNext();
                    }});
}

// --- the social network's ads ---

FacebookRewardedVideoAd::FacebookRewardedVideoAd(std::string placementId)
    : AdNetwork("FacebookAds", false), placement_(std::move(placementId)) {}

void FacebookRewardedVideoAd::LoadAd() {
    if (*disposed_) {
        Debug::LogWarning("{}: FacebookAds LoadAd on a disposed rewarded video ad", kSdkLog);
        return;
    }
    auto token = Token();
    backend_->Load(name(), [this, token](bool filled) {
        // The token has to be tested first, since disposed_ is reached through `this`. The second
        // test drops an answer that arrives after Dispose(), so neither load event fires.
        if (token.expired() || *disposed_) return;
        *loaded_ = filled;
        if (filled)
            Emit(RewardedVideoAdDidLoad);
        else
            Emit([cb = RewardedVideoAdDidFailWithError] { if (cb) cb("No fill"); });
    });
}

// The result says whether a show was started; whether the video was watched to the end comes later
// through the succeed or fail event.
bool FacebookRewardedVideoAd::Show() {
    if (!IsValid()) return false;
    *loaded_ = false;
    auto token = Token();
    Emit(RewardedVideoAdWillLogImpression);
    ShowFullScreen({{}, [this, token](bool rewarded) {
                        if (token.expired()) return;
                        Emit(rewarded ? RewardedVideoAdDidSucceed : RewardedVideoAdDidFail);
                        Emit(RewardedVideoAdDidClose);
                    }});
    return true;
}

// --- AppLovin ---

AppLovinSdk::AppLovinSdk() : AdNetwork("AppLovin", false) {}

AppLovinSdk& AppLovinSdk::Get() { return Engine::Get().State<AppLovinSdk>(); }

// Events go out as named messages to the listener object instead of through Emit(). With no
// listener set they are dropped, but the callers still update ready_.
void AppLovinSdk::Message(const std::string& ev) const {
    if (receiver_.empty()) return;
    SdkMessages::Post(receiver_, "onAppLovinEventReceived", ev);
}

void AppLovinSdk::LoadIncent() {
    auto token = Token();
    backend_->Load(name(), [this, token](bool filled) {
        if (token.expired()) return;
        *ready_ = filled;
        Message(filled ? "LOADEDREWARDED" : "LOADFAILED");
    });
}

// For a fully watched ad the messages are DISPLAYEDREWARDED, REWARDAPPROVED, HIDDENREWARDED;
// closing early leaves out the middle one. No new load follows, so the game has to call
// LoadIncent() again.
void AppLovinSdk::ShowRewardedInterstitial() {
    if (!*ready_) return;
    *ready_ = false;
    auto token = Token();
    Message("DISPLAYEDREWARDED");
    ShowFullScreen({[this, token] { if (!token.expired()) Message("REWARDAPPROVED"); },
                    [this, token](bool) { if (!token.expired()) Message("HIDDENREWARDED"); }});
}

}  // namespace engine::sdk
