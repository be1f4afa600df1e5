/*
 * Decides whether the stored house-ad image still serves or has to be downloaded, then lets
 * start-up go on. Initialize compares the saved package and date with the server data and today's
 * date; DownLoadAd starts the download, whose completion passes from a worker thread to the main
 * thread. The outcomes meet in Finish, which acts once, saves the package and date of a successful
 * download and notifies PluginManager.
 */
#include "services/ads/KestrunAdHandler_Kestrun.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/ads/ImageCheck.h"
#include "services/core/GameConstants_Kestrun.h"
#include "services/core/MainThread.h"
#include "services/core/PluginManager.h"
#include "services/core/RequestWait.h"
#include "services/core/ServerDataHandler.h"
#include "services/core/ServiceLog.h"
#include "services/core/ServiceSettings.h"

#include <chrono>

namespace game {

engine::InstanceRef<KestrunAdHandler_Kestrun> KestrunAdHandler_Kestrun::Instance;

namespace {

// Null until the server's CommonData is there. The pointer leads into that data, so code that runs
// later takes copies of the strings instead.
const Kestrun* HouseAd() {
    const ServerDataHandler* h = ServerDataHandler::Instance.get();
    return h && h->CommonData ? &h->CommonData->MenuAd.KestrunAd : nullptr;
}

// Prefers PluginManager's clock and falls back to the device's. Date() drops the time of day, so
// comparisons work on whole days.
DateTime Today() {
    const PluginManager* pm = PluginManager::Instance.get();
    return (pm ? pm->CurrentDateTime() : DateTime::Now()).Date();
}

}  // namespace

std::string KestrunAdHandler_Kestrun::ImagePath() {
    return engine::Application::persistentDataPath() + "/kestrun_ad.jpg";
}

void KestrunAdHandler_Kestrun::Awake() { Instance = this; }

engine::Routine KestrunAdHandler_Kestrun::Initialize() {
    // The cross-promotion download that starts here joins the build with the cross-promotion handler.
    const Kestrun* ad = HouseAd();
    const std::string package = ad ? ad->PackageName : std::string();
    using engine::PlayerPrefs;
    const bool samePackage = PlayerPrefs::HasKey(GameConstants_Kestrun::PreviousAdPkg) &&
                             PlayerPrefs::GetString(GameConstants_Kestrun::PreviousAdPkg) == package;
    std::optional<DateTime> last;
    if (PlayerPrefs::HasKey(GameConstants_Kestrun::MENUAD_DOWNLOADED))
        last = DateTime::ParseDate(PlayerPrefs::GetString(GameConstants_Kestrun::MENUAD_DOWNLOADED));
    // For an image saved on day 10, day 10 gives a difference of zero and passes, while day 11
    // gives a full day and fails. Day 9, after a clock was set back, gives a negative difference
    // that only the second test rejects.
    const bool today = last && Today().value - last->value < std::chrono::days(1) && Today().value >= last->value;
    if (samePackage && today)
        Finish(false, package);
    else
        DownLoadAd();
    // The routine does not wait for the download; the end of this step is signalled by Finish.
    co_await engine::NextFrame{};
}

void KestrunAdHandler_Kestrun::DownLoadAd() {
    const Kestrun* ad = HouseAd();
    // Having no network or no advertised game is a normal end of this step: the saved package and
    // date stay as they are.
    if (engine::Application::internetReachability == engine::NetworkReachability::NotReachable || !ad) {
        Finish(false, "");
        return;
    }
    const bool portrait = PluginManager::Instance && PluginManager::Instance->isPotraitGame;
    const std::string url = ServiceSettings::Resolve(portrait ? ad->Portrait_Link : ad->Landscape_Link);
    const std::string package = ad->PackageName;
    if (!engine::WebRequest::IsWebUrl(url) || !KestrunLibHandler_Kestrun::IsPackageId(package)) {
        engine::Debug::LogWarning("{}: house ad \"{}\" for \"{}\" is not an http(s) image of a package; skipped",
                                  kServicesLog, url, package);
        Finish(false, "");
        return;
    }
    engine::WebRequestOptions options;
    options.maxBytes = ServiceSettings::maxImageBytes();
    options.timeoutSeconds = ServiceSettings::requestTimeoutSeconds();
    // Read here and captured as a plain number, because the image check runs on the worker thread.
    const int maxPixels = ServiceSettings::maxImagePixels();
    // The completion runs on the download's worker thread: it only hands the outcome to the main thread.
    auto req = engine::WebRequest::Download(
        url, ImagePath(),
        [package](const engine::WebRequest& req) {
            const bool ok = req.error().empty();
            // Copied out of the request, since the queued call may run after this callback has
            // returned.
            const std::string error = req.error(), from = req.url();
            MainThread::Call(MainThread::Func([ok, error, from, package] {
                if (!ok)
                    engine::Debug::LogWarning("{}: house-ad download {} failed: {}", kServicesLog, from, error);
                // The handler is looked up again on the main thread, as it may have gone while the
                // download ran.
                if (KestrunAdHandler_Kestrun* self = Instance.get()) self->Finish(ok, package);
            }));
        },
        options,
        [maxPixels](const std::vector<uint8_t>& bytes, std::string& why) {
            return CheckImageBytes(bytes, maxPixels, why);
        });
    BlockWhileHeadless(*req, options.timeoutSeconds);
}

void KestrunAdHandler_Kestrun::Finish(bool downloaded, const std::string& package) {
    if (isIntialized) return;
    // Set before PluginManager is called, so a call that comes back here during the notification
    // returns at once.
    isIntialized = true;
    if (downloaded) {
        // A failed download changes neither key, so the next Initialize still judges by the last
        // image that arrived.
        engine::PlayerPrefs::SetString(GameConstants_Kestrun::MENUAD_DOWNLOADED, Today().DateText());
        engine::PlayerPrefs::SetString(GameConstants_Kestrun::PreviousAdPkg, package);
    }
    if (PluginManager::Instance) PluginManager::Instance->OnKestrunAdLoaded();
    if (downloaded && PluginManager::Instance) PluginManager::Instance->ShowToast("MenuAd Download Completed");
}

}  // namespace game
