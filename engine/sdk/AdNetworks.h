// AdNetworks: the six rewarded-video ad networks the game's ad handlers wrap, each with the calls and events of
// its own SDK. Every network object answers the way its phone SDK does: which thread an event arrives on and in
// which order the events of one show come.
//
//   network     ready check                 load answer                 events of one show (in order)       thread
//   EngineAds   IsReady(placement)          loads by itself after init  finish callback Finished/Skipped    main
//   Admob       IsLoaded()                  OnAdLoaded / OnAdFailedToLoad  OnAdRewarded, then OnAdClosed    worker
//   Vungle      IsAdvertAvailable(p)        adPlayableEvent(p, bool)    onAdFinishedEvent(p, completed)     worker
//   IronSource  isRewardedVideoAvailable()  loads by itself after init  RewardedEvent, then ClosedEvent     worker
//   FacebookAds IsValid()                   DidLoad / DidFailWithError  DidSucceed or DidFail, then DidClose main
//   AppLovin    IsIncentReady()             message "LOADEDREWARDED" / "LOADFAILED"; then "DISPLAYEDREWARDED",
//                                           "REWARDAPPROVED" (watched to the end), "HIDDENREWARDED" (closed);
//                                           all as "onAppLovinEventReceived" messages to the listener object
//
// Ids and keys handed to a network (game ids, app keys, ad units) are the build's own and are never logged.
//
// A full-screen show pauses the app (Application::SetPaused(true)) when it opens and resumes it when it closes,
// as a phone does when an SDK activity covers the game.
//
// What fills a request and what a show looks like is the backend's: the desktop backend (the default) loads
// after a latency with a fill rate from the "sdk" -> "ads" section of content/settings.json and shows a
// full-screen "video" overlay with a countdown and a close button; the fake backend (tests) answers as the test
// scripts it and lets the test finish each show.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::sdk {

// How a load or a show is carried out, shared by the six networks.
class AdBackend {
public:
    virtual ~AdBackend() = default;
    struct ShowEvents {
        std::function<void()> rewardEarned;       // the video played to its end
        std::function<void(bool rewarded)> closed;  // the ad was closed (after rewardEarned, or early)
    };
    // `done(filled)` is called on the main thread (or not at all: a network may never answer).
    virtual void Load(const std::string& network, std::function<void(bool filled)> done) = 0;
    virtual void Show(const std::string& network, ShowEvents events) = 0;
    // Whether this network's events come from a worker thread (the network's own habit unless a test says so).
    virtual bool FromWorker(const std::string& /*network*/, bool networkDefault) { return networkDefault; }

    // The backend every network made from now on uses: the desktop one unless a test installed another.
    static std::shared_ptr<AdBackend> Current();
    static void SetCurrent(std::shared_ptr<AdBackend> backend);
};

// Base of the six: runs an event on the network's thread.
class AdNetwork {
public:
    AdNetwork(std::string name, bool worker);
    virtual ~AdNetwork() = default;
    const std::string& name() const { return name_; }

protected:
    // Runs `event` on the network's thread (a worker thread is joined before Emit returns), unless the network
    // object is gone by then.
    void Emit(std::function<void()> event) const;
    // A token whose expiry tells late backend answers that the network object is gone.
    std::weak_ptr<int> Token() const { return alive_; }
    void ShowFullScreen(AdBackend::ShowEvents events);
    std::shared_ptr<AdBackend> backend_;

private:
    std::string name_;
    bool worker_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

enum class ShowResult { Failed, Skipped, Finished };
const char* ShowResultName(ShowResult r);

// The engine vendor's video ads: placements load by themselves once initialised and again after each show.
class EngineAdsSdk : public AdNetwork {
public:
    EngineAdsSdk();
    bool isSupported() const { return true; }
    bool isInitialized() const { return initialized_; }
    void Initialize(const std::string& gameId, bool testMode);
    bool IsReady(const std::string& placement) const;
    void Show(const std::string& placement, std::function<void(ShowResult)> finished);
    // The process's one SDK (per engine).
    static EngineAdsSdk& Get();

private:
    void LoadPlacement(const std::string& placement);
    bool initialized_ = false;
    std::shared_ptr<std::map<std::string, bool>> ready_ = std::make_shared<std::map<std::string, bool>>();
};

// AdMob: one rewarded-video object per process, interstitials made per ad unit.
class AdmobRewardBasedVideo : public AdNetwork {
public:
    AdmobRewardBasedVideo();
    std::function<void()> OnAdLoaded, OnAdRewarded, OnAdClosed;
    std::function<void(const std::string&)> OnAdFailedToLoad;
    bool IsLoaded() const { return *loaded_; }
    void LoadAd(const std::string& adUnitId);
    void Show();
    static AdmobRewardBasedVideo& Instance();

private:
    std::shared_ptr<bool> loaded_ = std::make_shared<bool>(false);
};

class AdmobInterstitial : public AdNetwork {
public:
    explicit AdmobInterstitial(std::string adUnitId);
    std::function<void()> OnAdLoaded, OnAdClosed;
    std::function<void(const std::string&)> OnAdFailedToLoad;
    bool IsLoaded() const { return *loaded_; }
    void LoadAd();
    void Show();

private:
    std::string adUnit_;
    std::shared_ptr<bool> loaded_ = std::make_shared<bool>(false);
};

class VungleSdk : public AdNetwork {
public:
    VungleSdk();
    std::function<void()> onInitializeEvent;
    std::function<void(const std::string& placement, bool playable)> adPlayableEvent;
    std::function<void(const std::string& placement, bool completedView)> onAdFinishedEvent;
    void init(const std::string& appId, const std::vector<std::string>& placements);
    bool IsAdvertAvailable(const std::string& placement) const;
    void loadAd(const std::string& placement);
    void playAd(const std::string& placement);
    void onPause();
    void onResume();
    bool paused() const { return paused_; }
    static VungleSdk& Get();

private:
    std::shared_ptr<std::map<std::string, bool>> ready_ = std::make_shared<std::map<std::string, bool>>();
    bool paused_ = false;
};

class IronSourceSdk : public AdNetwork {
public:
    IronSourceSdk();
    std::function<void()> onRewardedVideoAdRewardedEvent, onRewardedVideoAdClosedEvent,
        onRewardedVideoAdOpenedEvent;
    std::function<void(bool)> onRewardedVideoAvailabilityChangedEvent;
    void init(const std::string& appKey, const std::vector<std::string>& adUnits);
    void validateIntegration() const;
    bool isRewardedVideoAvailable() const { return *available_; }
    void showRewardedVideo();
    void onApplicationPause(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    static IronSourceSdk& Get();

private:
    void LoadNext();
    std::shared_ptr<bool> available_ = std::make_shared<bool>(false);
    bool paused_ = false;
};

// The social network's ad network: a rewarded-video object per placement; once disposed it loads nothing.
class FacebookRewardedVideoAd : public AdNetwork {
public:
    explicit FacebookRewardedVideoAd(std::string placementId);
    std::function<void()> RewardedVideoAdDidLoad, RewardedVideoAdWillLogImpression, RewardedVideoAdDidClick,
        RewardedVideoAdDidClose, RewardedVideoAdDidSucceed, RewardedVideoAdDidFail;
    std::function<void(const std::string&)> RewardedVideoAdDidFailWithError;
    bool IsValid() const { return !*disposed_ && *loaded_; }
    bool IsDisposed() const { return *disposed_; }
    void LoadAd();
    bool Show();
    void Dispose() { *disposed_ = true; }
    const std::string& placementId() const { return placement_; }

private:
    std::string placement_;
    std::shared_ptr<bool> loaded_ = std::make_shared<bool>(false);
    std::shared_ptr<bool> disposed_ = std::make_shared<bool>(false);
};

class AppLovinSdk : public AdNetwork {
public:
    AppLovinSdk();
    void SetSdkKey(const std::string& key) { key_ = key; }
    void InitializeSdk() { initialized_ = true; }
    void SetTestAdsEnabled(const std::string& enabled) { testAds_ = enabled == "true"; }
    void SetUnityAdListener(const std::string& receiver) { receiver_ = receiver; }
    bool IsIncentReady() const { return *ready_; }
    void LoadIncent();
    void ShowRewardedInterstitial();
    bool initialized() const { return initialized_; }
    bool testAds() const { return testAds_; }
    static AppLovinSdk& Get();

private:
    void Message(const std::string& ev) const;
    std::string key_, receiver_;
    bool initialized_ = false, testAds_ = true;
    std::shared_ptr<bool> ready_ = std::make_shared<bool>(false);
};

}  // namespace engine::sdk
