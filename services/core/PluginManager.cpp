/*
 * Drives the game from its start scene to the next one. Start runs the connectivity probe;
 * offline, the login scene or NextScene follows at once, while online the chain goes through the
 * configuration load, the version check, an optional menu ad and LoadNextScene, which also starts
 * the ad SDKs through the hooks. Several callbacks can reach the same step, so versionChecked_,
 * continued_ and nextSceneLoaded_ let each step pass once. Beside the chain, HitServer works out
 * when the game started, and CurrentDateTime counts on from there. Small wrappers forward toasts,
 * sharing and the loading display to the native bridge.
 */
#include "services/core/PluginManager.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "services/ads/KestrunAdHandler_Kestrun.h"
#include "services/core/InternetHandler.h"
#include "services/core/MainThread.h"
#include "services/core/RecordJson.h"
#include "services/core/RequestWait.h"
#include "services/core/ServerDataHandler.h"
#include "services/core/ServiceLog.h"
#include "services/core/ServiceSettings.h"

#include <algorithm>
#include <charconv>

namespace game {

engine::InstanceRef<PluginManager> PluginManager::Instance;

namespace {

constexpr const char* kBaseScene = "BaseScene";
constexpr const char* kLoginScene = "LoginScene";
// A time-server answer outside these years is taken for a broken reply, not for the real date.
constexpr int kFirstPlausibleYear = 2000;
constexpr int kLastPlausibleYear = 2200;

// Null while there is no handler or its base record is not filled yet. The pointer leads into the
// handler's own record, so callers ask again for each use instead of storing it.
const BaseData* Base() {
    const ServerDataHandler* h = ServerDataHandler::Instance.get();
    return h && h->BaseData ? &*h->BaseData : nullptr;
}

// Only the head of the list decides how the start-up goes on; a missing configuration and an empty
// list both give nullopt, which compares unequal to every network.
std::optional<ADS> FirstMenuAd() {
    const BaseData* base = Base();
    if (!base || base->MenuAds.empty()) return std::nullopt;
    return base->MenuAds.front();
}

}  // namespace

// Made on the first call, so a handler that wakes before the PluginManager object can already
// enter its hook. The one set is shared by the whole process and does not depend on Instance.
PluginManager::StartupHooks& PluginManager::Hooks() {
    static StartupHooks hooks;
    return hooks;
}

void PluginManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("CommonDataURL", CommonDataURL);
    r("BaseDataURL", BaseDataURL);
    r("isPotraitGame", isPotraitGame);
    r("NextScene", NextScene);
}

// The table ties text names to methods. Renaming a method here does not change the string that
// callers use, so the two have to be kept in step by hand.
void PluginManager::RegisterMethods(engine::MethodTable& m) {
    m.Add("RequestingServerData", &PluginManager::RequestingServerData);
    m.Add("OnServerDataLoaded", &PluginManager::OnServerDataLoaded);
    m.Add("CheckGameUpdatedVersion", &PluginManager::CheckGameUpdatedVersion);
    m.Add("OnUpdateVersionCancel", &PluginManager::OnUpdateVersionCancel);
    m.Add("StartupInitializeTasks", &PluginManager::StartupInitializeTasks);
    m.Add("ContinueToGame", &PluginManager::ContinueToGame);
    m.Add("OnKestrunAdLoaded", &PluginManager::OnKestrunAdLoaded);
    m.Add("OnAdmobInitialized", &PluginManager::OnAdmobInitialized);
    m.Add("LoadNextScene", &PluginManager::LoadNextScene);
    m.Add("ShowToast", &PluginManager::ShowToast);
    m.Add("ShowLoading", &PluginManager::ShowLoading);
    m.Add("DismissLoading", &PluginManager::DismissLoading);
    m.Add("RateUS", &PluginManager::RateUS);
    m.Add("CreateDefaultServerJSON", &PluginManager::CreateDefaultServerJSON);
    // The cast picks the overload without arguments; the bare name would be ambiguous.
    m.Add("RequestRewardedVideoAd", static_cast<void (PluginManager::*)()>(&PluginManager::RequestRewardedVideoAd));
    m.Add("RetryRewardedVideoAd", &PluginManager::RetryRewardedVideoAd);
    m.Add("RewardedLoadTimedOut", &PluginManager::RewardedLoadTimedOut);
    m.Add("OnNoAdsFound", &PluginManager::OnNoAdsFound);
    m.Add("ShowLevelCompletedInterstitialAd", &PluginManager::ShowLevelCompletedInterstitialAd);
    m.Add("ShowLevelFailedInterstitialAd", &PluginManager::ShowLevelFailedInterstitialAd);
    m.Add("ShowPauseToHomeInterstitalAd", &PluginManager::ShowPauseToHomeInterstitalAd);
}

void PluginManager::Awake() {
    Instance = this;
    // The object has to survive scene changes because routines started on it, such as HitServer
    // and MenuAdWatchdog, may still be waiting when the next scene loads.
    engine::DontDestroyOnLoad(&gameObject());
    engine::Debug::Log("{}: persistent data path {}", kServicesLog, engine::Application::persistentDataPath());
}

void PluginManager::Start() {
    // Taken before the probe starts, so the time spent on the probe and on the time request both
    // count as time since the start.
    startTime_ = engine::Time::unscaledTime();
    if (InternetHandler* probe = InternetHandler::Instance.get()) {
        // The callback holds a Ref and tests it, since the answer may come after this object has
        // been destroyed.
        StartCoroutine(probe->CheckInternetConnection([self = engine::Ref<PluginManager>(this)](bool connected) {
            if (self) self->OnConnectivityChecked(connected);
        }));
    } else {
        engine::Debug::LogWarning("{}: no connectivity probe in the start scene; starting offline", kServicesLog);
        OnConnectivityChecked(false);
    }
}

// The flag is stored before HitServer starts because that routine reads it to choose between the
// time server and the device clock. Offline, the configuration, the version check and the menu ad
// are all skipped.
void PluginManager::OnConnectivityChecked(bool isConnected) {
    isInternetAvailable = isConnected;
    StartCoroutine(HitServer());
    if (isConnected) {
        RequestingServerData();
        return;
    }
    // An empty isAuthenticated hook counts as not logged in.
    const bool loggedIn = Hooks().isAuthenticated && Hooks().isAuthenticated();
    // Without the login scene in the build the player goes on as a guest would.
    LoadScene(loggedIn || !engine::SceneManager::Exists(kLoginScene) ? NextScene : kLoginScene);
}

// The load runs as a routine of the configuration handler, not of this object. Without a handler
// the next step is called directly, so the start-up does not stall here.
void PluginManager::RequestingServerData() {
    if (ServerDataHandler* h = ServerDataHandler::Instance.get()) {
        h->StartCoroutine(h->LoadServerData());
        return;
    }
    engine::Debug::LogWarning("{}: no configuration handler; going on without configuration", kServicesLog);
    OnServerDataLoaded();
}

void PluginManager::OnServerDataLoaded() { CheckGameUpdatedVersion(); }

// A second entry to the same step as OnServerDataLoaded; whichever comes later returns at the
// versionChecked_ test.
void PluginManager::StartupInitializeTasks() { CheckGameUpdatedVersion(); }

// Splits at the dots into numbers: "1.12.3" gives {1, 12, 3}. Empty text, "1.", "1..2", "1.2b", a
// negative part and a part too large for long all return false, and `parts` may then hold the
// numbers read so far, so use it only after true.
bool PluginManager::ParseVersion(const std::string& text, std::vector<long>& parts) {
    parts.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t dot = text.find('.', start);
        const size_t end = dot == std::string::npos ? text.size() : dot;
        long v = 0;
        auto [p, ec] = std::from_chars(text.data() + start, text.data() + end, v);
        if (ec != std::errc() || p != text.data() + end || end == start || v < 0) return false;
        parts.push_back(v);
        if (dot == std::string::npos) return !parts.empty();
        start = dot + 1;
    }
    return false;
}

// Compares number by number, so 1.10 is newer than 1.9, which a text comparison would get wrong.
// Missing parts count as 0, which makes 1.2 equal to 1.2.0.
int PluginManager::CompareVersions(const std::vector<long>& a, const std::vector<long>& b) {
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const long x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

void PluginManager::CheckGameUpdatedVersion() {
    if (versionChecked_) return;
    versionChecked_ = true;
    KestrunLibHandler_Kestrun* bridge = KestrunLibHandler_Kestrun::Instance.get();
    const BaseData* base = Base();
    if (!bridge || !base) {
        ContinueToGame();
        return;
    }
    const std::string arch = bridge->GetArchitecture();
    const std::string latest = arch == "ARM" ? base->version.armv7 : arch == "X86" ? base->version.x86 : "";
    if (latest.empty()) {  // another processor family, or no version configured for it
        ContinueToGame();
        return;
    }
    std::vector<long> installed, published;
    if (!ParseVersion(engine::Application::version, installed) || !ParseVersion(latest, published)) {
        engine::Debug::LogWarning("{}: version \"{}\" or \"{}\" is not a version number; no update check",
                                  kServicesLog, engine::Application::version, latest);
        ContinueToGame();
        return;
    }
    // Only a newer published version asks for an update (an installed build ahead of the server does not).
    if (CompareVersions(installed, published) >= 0) {
        ContinueToGame();
        return;
    }
    ShowUpdateVersionDailog();
}

// Once the dialog is up nothing here moves the chain on; it continues when OnUpdateVersionCancel
// is called. Without a bridge no dialog could answer, so the game goes on directly.
void PluginManager::ShowUpdateVersionDailog() {
    if (KestrunLibHandler_Kestrun* bridge = KestrunLibHandler_Kestrun::Instance.get())
        bridge->ShowAlertDialog("Please Update The Game To Latest Version!!!", "Update", "Cancel",
                                NativeDialogType::UPDATEPOPUP);
    else
        ContinueToGame();
}

void PluginManager::OnUpdateVersionCancel() { ContinueToGame(); }

// Starting a menu ad returns without loading a scene: OnKestrunAdLoaded, OnAdmobInitialized or the
// watchdog does that later. When the first network is another one, or its handler or hook is
// absent, there is nothing to wait for and the scene loads at once.
void PluginManager::ContinueToGame() {
    if (continued_) return;
    continued_ = true;
    const std::optional<ADS> first = FirstMenuAd();
    if (first == ADS::KESTRUN) {
        if (KestrunAdHandler_Kestrun* house = KestrunAdHandler_Kestrun::Instance.get()) {
            house->StartCoroutine(house->Initialize());
            StartCoroutine(MenuAdWatchdog());
            return;
        }
    } else if (first == ADS::ADMOB) {
        if (Hooks().initAdmob) {
            Hooks().initAdmob();
            StartCoroutine(MenuAdWatchdog());
            return;
        }
    }
    LoadNextScene();
}

// Bounds the wait for the menu ad. The deadline is fixed on entry in unscaled time, so a time
// scale of 0 cannot hold it: entered at 3 s with a limit of 8 s, it gives up after 11 s. If the ad
// has already moved the game on, it ends without a warning.
engine::Routine PluginManager::MenuAdWatchdog() {
    const float giveUp = engine::Time::unscaledTime() + ServiceSettings::menuAdTimeoutSeconds();
    co_await engine::WaitUntil{[this, giveUp] { return nextSceneLoaded_ || engine::Time::unscaledTime() > giveUp; }};
    if (nextSceneLoaded_) co_return;
    engine::Debug::LogWarning("{}: the menu ad was not ready within {} s; going on without it", kServicesLog,
                              ServiceSettings::menuAdTimeoutSeconds());
    LoadNextScene();
}

// An answer that arrives after the watchdog has given up changes nothing, because LoadNextScene
// returns on its second call.
void PluginManager::OnKestrunAdLoaded() { LoadNextScene(); }
void PluginManager::OnAdmobInitialized() { LoadNextScene(); }

void PluginManager::LoadNextScene() {
    if (nextSceneLoaded_) return;
    // Set before OnDataLoaded, whose initAdmob hook may lead back here through OnAdmobInitialized;
    // that nested call must find the step taken, or the hooks would run and the scene would load
    // twice.
    nextSceneLoaded_ = true;
    // The SDK hooks need a network and are skipped without one; the scene loads either way.
    if (engine::Application::internetReachability != engine::NetworkReachability::NotReachable) OnDataLoaded();
    LoadScene(kBaseScene);
}

// Runs the start-up hooks that are filled and passes over the empty ones.
void PluginManager::OnDataLoaded() {
    StartupHooks& h = Hooks();
    if (h.initIronSource) h.initIronSource();
    if (h.initVungle) h.initVungle();
    // Queued, so it runs in a later dispatcher pass and not inside this call. The hook is looked
    // up and tested again there because it may have changed in between.
    if (h.initFacebook) MainThread::Call(MainThread::Func([] {
        if (Hooks().initFacebook) Hooks().initFacebook();
    }));
    if (h.initFacebookAds) h.initFacebookAds();
    if (h.initTrackInstalls) h.initTrackInstalls();
    const BaseData* base = Base();
    // With ADMOB first in MenuAds, ContinueToGame has already run this hook. With KESTRUN first it
    // has not, so AdMob is started here if the interstitial list needs it.
    if (base && FirstMenuAd() == ADS::KESTRUN && h.initAdmob &&
        std::find(base->InterstitialAds.begin(), base->InterstitialAds.end(), ADS::ADMOB) != base->InterstitialAds.end())
        h.initAdmob();
    if (h.initEngineAds) h.initEngineAds();
}

// An empty or unknown name falls back to the scene after the active one: from build index 0 that
// is index 1. If that name is empty as well, the error is logged and the current scene stays.
void PluginManager::LoadScene(const std::string& name) {
    if (!name.empty() && engine::SceneManager::Exists(name)) {
        engine::SceneManager::LoadScene(name);
        return;
    }
    // A misconfigured start scene must still lead somewhere playable: the next build-list scene.
    const std::string fallback = engine::SceneManager::SceneNameAt(engine::SceneManager::GetActiveScene().buildIndex + 1);
    engine::Debug::LogError("{}: no scene \"{}\" to start; loading \"{}\"", kServicesLog, name, fallback);
    if (!fallback.empty()) engine::SceneManager::LoadScene(fallback);
}

// Each path ends in SetStartTime: offline, after a failed request and after an unusable reply with
// the device clock, otherwise with the server's time.
engine::Routine PluginManager::HitServer() {
    if (!isInternetAvailable) {
        SetStartTime(DateTime::Now());
        co_return;
    }
    engine::WebRequestOptions options;
    options.timeoutSeconds = ServiceSettings::requestTimeoutSeconds();
    options.maxBytes = 4096;
    auto req = engine::WebRequest::Get(ServiceSettings::timeUrl(), options);
    // Raw pointer capture only: GCC 12 destroys a co_await operand's non-trivial captures twice.
    const engine::WebRequest* r = req.get();
    BlockWhileHeadless(*r, options.timeoutSeconds);
    // The raw pointer stays valid during the wait because `req` lives in this routine's frame.
    co_await engine::WaitUntil{[r] { return r->isDone(); }};
    std::optional<DateTime> t;
    if (req->error().empty()) t = DateTime::ParseServerTime(req->text());
    // A reply dated 1970 parses correctly but is dropped here, and the device clock is used.
    if (t && (t->year() < kFirstPlausibleYear || t->year() > kLastPlausibleYear)) t.reset();
    if (!t) {
        engine::Debug::LogWarning("{}: no usable time from {} ({}); using the device clock", kServicesLog, req->url(),
                                  req->error().empty() ? "unreadable reply" : req->error());
        SetStartTime(DateTime::Now());
        co_return;
    }
    SetStartTime(*t);
}

// `t` is the time now; `currentDateTime` holds the time the game started, so that CurrentDateTime (it adds
// the time since the start) does not count the wait for the reply twice.
void PluginManager::SetStartTime(const DateTime& t) {
    // With a start at 5.0 s and a reply at 8.6 s, the 3.6 s elapsed are cut to 3, so 12:00:10 is
    // stored as 12:00:07. CurrentDateTime at that moment adds 3 again and returns 12:00:10.
    currentDateTime = t.AddSeconds(-(engine::Time::unscaledTime() - startTime_));
    timeKnown_ = true;
}

// Until a start time is known this is the device clock. Afterwards it counts on engine time alone,
// so setting the device clock during play does not move it.
DateTime PluginManager::CurrentDateTime() const {
    if (!timeKnown_) return DateTime::Now();
    return currentDateTime.AddSeconds(engine::Time::unscaledTime() - startTime_);
}

// Unreadable text yields the device's current time, not an error, so a caller cannot tell the two
// cases apart from the result.
DateTime PluginManager::StringToDateTime(const std::string& text) {
    return DateTime::ParseServerTime(text).value_or(DateTime::Now());
}

void PluginManager::ShowToast(const std::string& text) {
    if (KestrunLibHandler_Kestrun* b = KestrunLibHandler_Kestrun::Instance.get()) b->ShowToast(text);
}
// The type is written with its namespace because the method of the same name hides it inside the
// class.
void PluginManager::NativeShare(game::NativeShare target) {
    if (KestrunLibHandler_Kestrun* b = KestrunLibHandler_Kestrun::Instance.get()) b->NativeSharing(target);
}
void PluginManager::ShowLoading() {
    if (KestrunLibHandler_Kestrun* b = KestrunLibHandler_Kestrun::Instance.get()) b->ShowLoading();
}
void PluginManager::DismissLoading() {
    if (KestrunLibHandler_Kestrun* b = KestrunLibHandler_Kestrun::Instance.get()) b->DismissLoading();
}

void PluginManager::RateUS() { KestrunLibHandler_Kestrun::OpenStorePage(engine::Application::identifier); }

void PluginManager::OnPromoCodeSuccess(int gift) {
    // The gift itself is paid by the promo prompt of the rate-and-share part of the service layer.
    (void)gift;
    ShowToast("Promo Code Applied Successfully..!");
}

// Builds a sample of both configuration records from the settings and only logs them; the loaded
// configuration is not touched.
void PluginManager::CreateDefaultServerJSON() {
    const nlohmann::json s = ServiceSettings::defaultServerJson();
    // A key that is absent or not a string becomes empty text, so one bad setting does not throw
    // here.
    auto text = [&](const char* key) { return s.contains(key) && s[key].is_string() ? s[key].get<std::string>() : ""; };
    std::vector<std::string> others;
    for (const auto& p : s.value("otherGames", nlohmann::json::array()))
        if (p.is_string()) others.push_back(p);

    game::CommonData common;
    common.MenuAd.excludeMenuAds = others;
    common.MenuAd.KestrunAd = {text("houseAdImage"), text("houseAdImage"), text("houseAdPackage")};
    common.Discount = {true, "Get Special discount of flat 50% off"};
    common.ExitPage = {text("exitPage"), text("exitPage")};
    common.MoreGames = text("moreGames");
    common.MiniMoreGames = {false, text("iconFolder"), others, 0};

    game::BaseData base;
    // Order carries meaning in these lists: in a loaded configuration like this one, FirstMenuAd
    // would return ADMOB.
    base.MenuAds = {ADS::ADMOB, ADS::KESTRUN};
    base.VideoAds = base.RewardVideoAds = base.InterstitialAds = {ADS::VUNGLE, ADS::ENGINEADS, ADS::ADMOB};
    base.Promo = {true, 100, text("promoCode")};
    base.RatePopUp = {false, {3, 7, 10}, "Love Tiny Marlo - Running Game &#10;  Please Rate us!", 100};
    base.SharePopUp = {{5, 8, 9}, "Love Tiny Marlo - Running Game &#10;  Please Share!", 100};
    base.AdsDelay = {30, 1, 1};
    base.Share = {text("facebookShare"), text("whatsAppShare"), text("twitterShare")};

    engine::Debug::Log("{}: default CommonData {}", kServicesLog, RecordJsonWriter::Write(common).dump());
    nlohmann::json b = RecordJsonWriter::Write(base);
    b.erase("version");  // absent in the defaults
    engine::Debug::Log("{}: default BaseData {}", kServicesLog, b.dump());
}

}  // namespace game
