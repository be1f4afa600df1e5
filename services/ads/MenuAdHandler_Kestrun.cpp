/*
 * Chooses the menu ad, shows it and then leaves for the next scene. LoadMenuAd rules out the cases
 * without an ad, and LoadAd walks BaseData's list until an entry can be shown. The house ad is
 * read from disk and stays up until Close, while an interstitial is shown through a hook with a
 * watchdog behind it. These paths meet in LoadGameDataAndGoOn, where sceneLoaded_ lets only the
 * first caller through. isAdLoaded is static, so it outlives this object and stops a later visit
 * to the scene from showing another ad.
 */
#include "services/ads/MenuAdHandler_Kestrun.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/ads/KestrunAdHandler_Kestrun.h"
#include "services/core/GameConstants_Kestrun.h"
#include "services/core/MainThread.h"
#include "services/core/PluginManager.h"
#include "services/core/ServerDataHandler.h"
#include "services/core/ServiceLog.h"
#include "services/core/ServiceSettings.h"
#include "services/data/GameDataHandler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace game {

engine::InstanceRef<MenuAdHandler_Kestrun> MenuAdHandler_Kestrun::Instance;
bool MenuAdHandler_Kestrun::isAdLoaded = false;

namespace {

const ServerDataHandler* Config() { return ServerDataHandler::Instance.get(); }

void LoadGameData() {
    if (GameDataHandler::Instance) GameDataHandler::Instance->NoInternetLoadGameData();
}

}  // namespace

void MenuAdHandler_Kestrun::Awake() { Instance = this; }

void MenuAdHandler_Kestrun::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("MenuAd", MenuAd);
    r("menuAd", menuAd);
}

void MenuAdHandler_Kestrun::RegisterMethods(engine::MethodTable& m) {
    m.Add("Close", &MenuAdHandler_Kestrun::Close);
    m.Add("OnAdClick", &MenuAdHandler_Kestrun::OnAdClick);
    m.Add("LoadGameScene", &MenuAdHandler_Kestrun::LoadGameScene);
}

void MenuAdHandler_Kestrun::Start() {
    if (engine::Application::internetReachability == engine::NetworkReachability::NotReachable) {
        // The game data is loaded on every path out of this scene.
        LoadGameDataAndGoOn();
        return;
    }
    LoadMenuAd();
}

void MenuAdHandler_Kestrun::LoadMenuAd() {
    const ServerDataHandler* config = Config();
    // The server's list holds application identifiers; finding this app's own identifier in it
    // turns the menu ad off.
    const bool excluded =
        config && config->CommonData &&
        std::count(config->CommonData->MenuAd.excludeMenuAds.begin(), config->CommonData->MenuAd.excludeMenuAds.end(),
                   engine::Application::identifier) > 0;
    if (!config || !config->CommonData || excluded || isAdLoaded) {
        LoadGameDataAndGoOn();
        return;
    }
    // BaseData can be absent while CommonData is present; a count of 0 then makes LoadAd go
    // straight on.
    TotalAdsCount = config->BaseData ? static_cast<int>(config->BaseData->MenuAds.size()) : 0;
    LoadAd(PresentAdIndex);
}

// The walk starts at PresentAdIndex, not at the argument. With ADMOB then KESTRUN in the list and
// no interstitial loaded, entry 0 is passed over and entry 1 starts the house ad.
void MenuAdHandler_Kestrun::LoadAd(int) {
    const ServerDataHandler* config = Config();
    for (;;) {
        if (PresentAdIndex >= TotalAdsCount || !config || !config->BaseData ||
            PresentAdIndex >= static_cast<int>(config->BaseData->MenuAds.size())) {
            LoadGameDataAndGoOn();
            return;
        }
        const ADS ad = config->BaseData->MenuAds[static_cast<size_t>(PresentAdIndex)];
        // The house ad ends the walk even if LoadKestrunAd finds nothing to show: that routine
        // then goes on to the game itself, and later entries are not tried.
        if (ad == ADS::KESTRUN) {
            StartCoroutine(LoadKestrunAd());
            isAdLoaded = true;
            return;
        }
        const auto& hooks = PluginManager::Hooks();
        // The interstitial needs the scene with build index 1, a hook that reports it loaded and a
        // hook to show it. If one is missing, the entry is skipped.
        if (ad == ADS::ADMOB && engine::SceneManager::GetActiveScene().buildIndex == 1 &&
            hooks.admobInterstitialLoaded && hooks.admobInterstitialLoaded() && hooks.showAdmobInterstitial) {
            hooks.showAdmobInterstitial();
            isAdLoaded = true;
            StartCoroutine(InterstitialWatchdog());
            return;
        }
        ++PresentAdIndex;
    }
}

engine::Routine MenuAdHandler_Kestrun::InterstitialWatchdog() {
    const float giveUp = engine::Time::unscaledTime() + ServiceSettings::interstitialTimeoutSeconds();
    co_await engine::WaitUntil{[this, giveUp] { return sceneLoaded_ || engine::Time::unscaledTime() > giveUp; }};
    // Another path opened the next scene during the wait, so nothing is left to do.
    if (sceneLoaded_) co_return;
    engine::Debug::LogWarning("{}: the menu interstitial did not close; going on", kServicesLog);
    LoadGameDataAndGoOn();
}

engine::Routine MenuAdHandler_Kestrun::LoadKestrunAd() {
    const ServerDataHandler* config = Config();
    const std::string package = config && config->CommonData ? config->CommonData->MenuAd.KestrunAd.PackageName : "";
    const std::string path = KestrunAdHandler_Kestrun::ImagePath();
    // With an error code these file calls do not throw; a missing file simply counts as no image.
    std::error_code ec;
    // Only an image of the package configured now: the file belongs to "previous_pkg".
    const bool ours = !package.empty() &&
                      engine::PlayerPrefs::GetString(GameConstants_Kestrun::PreviousAdPkg) == package &&
                      std::filesystem::is_regular_file(path, ec);
    const KestrunLibHandler_Kestrun* bridge = KestrunLibHandler_Kestrun::Instance.get();
    bool shown = false;
    // Without the bridge the game counts as not installed, so the ad is still shown.
    if (ours && !(bridge && KestrunLibHandler_Kestrun::Instance->IsGameAlreadyInstalled(package))) {
        const auto size = std::filesystem::file_size(path, ec);
        // The size is checked before the whole file is read into memory.
        if (!ec && size <= ServiceSettings::maxImageBytes()) {
            std::ifstream in(path, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            auto tex = std::make_shared<engine::Texture2D>();
            // The decoded size is checked too, in long long: 50000 x 50000 is 2,500,000,000, more
            // than a 32-bit int holds.
            if (tex->LoadImage(bytes) &&
                static_cast<long long>(tex->width()) * tex->height() <= ServiceSettings::maxImagePixels()) {
                menuAdTexture = tex;
                if (menuAd) menuAd->texture = tex;
                // Only an active panel counts as shown. Without one the player would have nothing
                // to close, so the scene has to move on by itself.
                if (MenuAd) {
                    MenuAd->SetActive(true);
                    shown = true;
                }
            } else {
                engine::Debug::LogWarning("{}: the house-ad image {} cannot be shown", kServicesLog, path);
            }
        }
    }
    // Queued instead of called here; the handler is looked up when the call runs, in case it is
    // gone by then.
    if (!shown) MainThread::Call(MainThread::Func([] {
        if (MenuAdHandler_Kestrun* self = Instance.get()) self->GooglePlayGamesMainThread();
    }));
    co_await engine::NextFrame{};
}

void MenuAdHandler_Kestrun::GooglePlayGamesMainThread() { LoadGameDataAndGoOn(); }

void MenuAdHandler_Kestrun::Close() {
    LoadGameDataAndGoOn();
    DisableMenuAd();
}

void MenuAdHandler_Kestrun::OnApplicationPause(bool paused) {
    // Any resume with the panel still up closes the ad, whether or not the player came from the
    // store page.
    if (paused || !MenuAd || !MenuAd->activeSelf()) return;
    if (engine::SceneManager::GetActiveScene().name == "BaseScene") Close();
}

void MenuAdHandler_Kestrun::OnAdClick() {
    const ServerDataHandler* config = Config();
    // The tap leaves the panel up; OnApplicationPause closes it when the player returns.
    if (config && config->CommonData)
        KestrunLibHandler_Kestrun::OpenStorePage(config->CommonData->MenuAd.KestrunAd.PackageName);
}

void MenuAdHandler_Kestrun::DisableMenuAd() {
    if (MenuAd) MenuAd->SetActive(false);
}

void MenuAdHandler_Kestrun::LoadGameDataAndGoOn() {
    // Tested here as well as in LoadGameScene, so that a second caller does not load the game data
    // again.
    if (sceneLoaded_) return;
    LoadGameData();
    LoadGameScene();
}

// Does not load the game data itself; code that needs it loaded first goes through
// LoadGameDataAndGoOn.
void MenuAdHandler_Kestrun::LoadGameScene() {
    if (sceneLoaded_) return;
    // Set before the load starts, so a repeated call returns at once and the watchdog ends
    // quietly.
    sceneLoaded_ = true;
    const PluginManager* pm = PluginManager::Instance.get();
    PluginManager::LoadScene(pm ? pm->NextScene : std::string());
}

}  // namespace game
