// PluginManager: the one object through which the game talks to the platform layer, and the owner of the
// start-up chain. It sits on the object "PluginManager" of the first scene (build index 0), survives every
// scene change and is reached through `Instance`.
//
// Start-up chain (all on the main thread, driven by callbacks; every wait has a time limit, and every branch
// ends in exactly one scene load):
//   probe (InternetHandler, cut off after its timeOut)
//     offline: `NextScene` when a login is stored, else "LoginScene" (`NextScene` while that scene is not in
//              the build: the player goes on as a guest); nothing else starts.
//     online:  the time fetch starts beside the chain; ServerDataHandler loads both documents ->
//              OnServerDataLoaded -> the version check (at once, or after the update dialog) ->
//              ContinueToGame: entry 0 of MenuAds picks the menu-ad preparation (the house ad, the AdMob
//              interstitial) or none -> LoadNextScene: the network services start when a network is
//              reachable, then "BaseScene" loads (its menu-ad handler opens `NextScene`).
//   The menu-ad preparation must call back (OnKestrunAdLoaded / OnAdmobInitialized); if it has not within
//   menuAdTimeoutSeconds, or its handler is not in the build, the chain goes on without it.
//
// Handlers that later parts of the service layer bring (ad networks, social network, install ping, login)
// are reached through `Hooks()`: an empty hook means the handler is absent, and its step is skipped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceRef.h"
#include "services/core/DateTime.h"
#include "services/core/ServerData.h"
#include "services/native/KestrunLibHandler_Kestrun.h"

#include <functional>
#include <string>

namespace game {

// The placement of a rewarded video: what its grant does.
enum class RewardType_Kestrun { Revive = 0, DoubleReward = 1, Hammer = 2, REWARD = 3, unlock = 4 };
const char* RewardTypeName(RewardType_Kestrun t);

class PluginManager : public engine::Behaviour {
    BT_OBJECT(PluginManager, engine::Behaviour)
public:
    static engine::InstanceRef<PluginManager> Instance;

    // Scene settings. Relative addresses are resolved against the services' base address (ServiceSettings).
    std::string CommonDataURL = "/config/CommonData.json";
    std::string BaseDataURL = "/config/BaseData.json";
    bool isPotraitGame = false;
    std::string NextScene;

    bool isInternetAvailable = false;
    DateTime currentDateTime;

    struct StartupHooks {
        std::function<void()> initIronSource, initVungle, initFacebook, initFacebookAds, initTrackInstalls,
            initEngineAds;
        // Requests the AdMob menu interstitial; the handler calls OnAdmobInitialized when it loaded or failed.
        std::function<void()> initAdmob;
        // Whether a login is stored (the login hub).
        std::function<bool()> isAuthenticated;
        // The AdMob menu interstitial in "BaseScene": whether one is loaded, and showing it (its close handler
        // calls MenuAdHandler_Kestrun::LoadGameScene).
        std::function<bool()> admobInterstitialLoaded;
        std::function<void()> showAdmobInterstitial;
        // Analytics page events of the level ends (the analytics fan-out).
        std::function<void(const std::string& page)> setReachedPage;
    };
    static StartupHooks& Hooks();

    void Awake() override;
    void Start() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    // --- the start-up chain ---
    void OnConnectivityChecked(bool isConnected);
    void RequestingServerData();
    void OnServerDataLoaded();
    void CheckGameUpdatedVersion();
    void ShowUpdateVersionDailog();
    void OnUpdateVersionCancel();
    void StartupInitializeTasks();
    void ContinueToGame();
    void OnKestrunAdLoaded();
    void OnAdmobInitialized();
    void LoadNextScene();
    void OnDataLoaded();

    // --- time ---
    engine::Routine HitServer();
    // The fetched time plus the unscaled seconds since the game started (pauses of the game do not stop it);
    // the device clock until the fetch has finished (it runs beside the start-up chain).
    DateTime CurrentDateTime() const;
    // The time server's reply form; the device's clock for text that is not of that form.
    static DateTime StringToDateTime(const std::string& text);
    // Compares dotted version numbers ("1.10" > "1.9", "1.2" == "1.2.0"); false when either is not one.
    static bool ParseVersion(const std::string& text, std::vector<long>& parts);
    static int CompareVersions(const std::vector<long>& a, const std::vector<long>& b);

    // --- forwarders to the native bridge (nothing happens while the bridge is absent) ---
    void ShowToast(const std::string& text);
    void NativeShare(game::NativeShare target);
    void ShowLoading();
    void DismissLoading();
    // The store page of this game.
    void RateUS();
    void OnPromoCodeSuccess(int gift);

    // --- rewarded videos (services/ads/RewardedMediation.cpp) ---
    // Mediation state: NONE (nothing ready, nothing asked), LOADING, NEWREQUEST or the network holding a video.
    ADS LoadedRewardedAd = ADS::NONE;
    int RewardedVideoAdIndex = 0;
    int BackupRotationalRewardedAdsCountInGame = 0;
    RewardType_Kestrun RewardPlacement = RewardType_Kestrun::Revive;
    int RewardedVideoAdsCount = 0;
    static int& RotationRewardedAdsPreference();

    void RequestRewardedVideoAd();
    void RequestRotationRewardedAd();
    void RequestRewardedVideoAd(int index);
    void ShowRewardedVideoAd(RewardType_Kestrun placement);
    // The same, with the grant of an `unlock` video: it runs when this show is completed (and only then).
    void ShowRewardedVideoAd(RewardType_Kestrun placement, std::function<void()> unlockGrant);
    // Any thread: the network reports the video shown last as completed / closed before its end.
    void OnRewardedVideoFinished();
    void OnRewardVideoMiddleClosed();
    void OnNoAdsFound();
    // The network handlers' common contract (main thread): a video is ready, loading failed. Either counts
    // only for the network of the ask under way (a late answer of an ask given up on changes nothing).
    void OnRewardedReady(ADS network);
    void OnRewardedFailed(ADS network);
    // Timed steps: a request cycle after every network failed, and the time limit of one network's answer.
    void RetryRewardedVideoAd();
    void RewardedLoadTimedOut();
    // The unlock grant of the completed show, taken once.
    std::function<void()> TakeUnlockGrant();

    // Level-end reports: analytics page events only, no advertisement.
    void ShowLevelCompletedInterstitialAd();
    void ShowLevelFailedInterstitialAd();
    void ShowPauseToHomeInterstitalAd();
    static int& LevelFailCount();

    // Developer tool: writes the default configuration documents to the log, common data first.
    void CreateDefaultServerJSON();

    // Loads `name`; a name that is empty or not in the build logs an error and loads the scene after the
    // active one in the build list instead, so a bad setting never leaves the game on a blank start scene.
    static void LoadScene(const std::string& name);

private:
    void SetStartTime(const DateTime& t);
    engine::Routine MenuAdWatchdog();

    void AskFrom(int index);
    int NextWaterfallPosition();
    void EndFailedPass();
    void CompleteShow();
    void EndShowEarly();

    // Rewarded mediation bookkeeping: asks made in this cycle (bounded to one pass over the list), whether an
    // ask is running (a network that fails at once reports inside it), the serial of the ask the load time
    // limit belongs to, cycles in a row in which every network failed (the retry delay grows with it), and
    // the show the next completion belongs to.
    int asksThisCycle_ = 0;
    bool asking_ = false, failedInAsk_ = false;
    int askSerial_ = 0, failedCycles_ = 0;
    bool showOpen_ = false;
    std::function<void()> unlockGrant_;

    bool timeKnown_ = false;
    bool versionChecked_ = false;
    bool continued_ = false;
    bool nextSceneLoaded_ = false;
    float startTime_ = 0;
};

}  // namespace game
