#include "services/native/KestrunLibHandler_Kestrun.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/sdk/DesktopNativePlugin.h"
#include "engine/sdk/SdkMessages.h"
#include "services/core/PluginManager.h"
#include "services/core/ServerDataHandler.h"
#include "services/core/ServiceLog.h"
#include "services/core/ServiceSettings.h"
#include "services/data/GameDataHandler.h"

#include <algorithm>
#include <cctype>

namespace game {

engine::InstanceRef<KestrunLibHandler_Kestrun> KestrunLibHandler_Kestrun::Instance;
int BackKeyOwner::active_ = 0;

void BackKeyOwner::OnEnable() { ++active_; }
void BackKeyOwner::OnDisable() { --active_; }
bool BackKeyOwner::AnyActive() { return active_ > 0; }

namespace {

bool Online() { return PluginManager::Instance && PluginManager::Instance->isInternetAvailable; }

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool KestrunLibHandler_Kestrun::IsPackageId(const std::string& text) { return engine::sdk::IsPackageId(text); }

bool KestrunLibHandler_Kestrun::OpenStorePage(const std::string& packageId) {
    if (!IsPackageId(packageId)) {
        engine::Debug::LogWarning("{}: \"{}\" is not a package id; no store page opened", kServicesLog, packageId);
        return false;
    }
    engine::sdk::SdkMessages::OpenExternal("market://details?id=" + packageId);
    return true;
}

void KestrunLibHandler_Kestrun::Awake() { Instance = this; }

void KestrunLibHandler_Kestrun::Start() {
    nativeFunctionalities = engine::sdk::NativePlugin::Create();
    engine::sdk::SdkMessages::Get();  // delivers the plugin's answers from the next frame on
    nativeFunctionalities->Initilize("PluginManager");
    nativeFunctionalities->createNotificationChannel("channel name", "channel_description", "channel_id");
    // Reminders scheduled at the last pause are cancelled by the local-notification handler when it is in
    // the build; it is not yet.
}

void KestrunLibHandler_Kestrun::RegisterMethods(engine::MethodTable& m) {
    m.Add("AlertCallback", &KestrunLibHandler_Kestrun::AlertCallback);
    m.Add("PromoCallback", &KestrunLibHandler_Kestrun::PromoCallback);
    m.Add("WebViewCallback", &KestrunLibHandler_Kestrun::WebViewCallback);
    m.Add("OnShareAppNotFound", &KestrunLibHandler_Kestrun::OnShareAppNotFound);
    m.Add("ShowLoading", &KestrunLibHandler_Kestrun::ShowLoading);
    m.Add("DismissLoading", &KestrunLibHandler_Kestrun::DismissLoading);
    m.Add("ShowWebView", &KestrunLibHandler_Kestrun::ShowWebView);
    m.Add("HideWebView", &KestrunLibHandler_Kestrun::HideWebView);
}

void KestrunLibHandler_Kestrun::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !BackKeyOwner::AnyActive()) OnBackKey();
}

void KestrunLibHandler_Kestrun::OnBackKey() {
    if (Online()) {
        if (isWebViewShown)
            HideWebView();
        else
            ShowWebView();
    } else {
        ShowAlertDialog("Do you want to exit?", "Yes", "No", NativeDialogType::EXITPAGE);
    }
}

void KestrunLibHandler_Kestrun::OnApplicationPause(bool paused) {
    if (paused || nativeDialogType != NativeDialogType::UPDATEPOPUP) return;
    if (PluginManager::Instance) PluginManager::Instance->OnUpdateVersionCancel();
    nativeDialogType = NativeDialogType::NONE;
}

void KestrunLibHandler_Kestrun::OnApplicationQuit() {
    if (GameDataHandler::Instance) GameDataHandler::Instance->CheckInItSave();
}

bool KestrunLibHandler_Kestrun::IsGameAlreadyInstalled(const std::string& packageName) {
    return nativeFunctionalities && nativeFunctionalities->isAppInstalled(packageName);
}

void KestrunLibHandler_Kestrun::ShowToast(const std::string& msg) {
    if (nativeFunctionalities) nativeFunctionalities->showMessage(msg);
}

void KestrunLibHandler_Kestrun::ShowLoading() {
    if (nativeFunctionalities) nativeFunctionalities->showLoading("Loading", "Wait");
}

void KestrunLibHandler_Kestrun::DismissLoading() {
    if (nativeFunctionalities) nativeFunctionalities->dismissLoading();
}

void KestrunLibHandler_Kestrun::NativeSharing(NativeShare target) {
    if (!Online()) {
        ShowToast("Internet Not Available");
        return;
    }
    if (!nativeFunctionalities) return;
    const ServerDataHandler* config = ServerDataHandler::Instance.get();
    const game::Share* links = config && config->BaseData ? &config->BaseData->Share : nullptr;
    auto share = [&](const char* pkg, const std::string game::Share::*link) {
        const std::string text = links ? links->*link : std::string();
        nativeFunctionalities->nativeShare(pkg, text);
    };
    switch (target) {
        case NativeShare::FACEBOOK: share("com.facebook.katana", &game::Share::FacebookShare); break;
        case NativeShare::TWITTER: share("com.twitter.android", &game::Share::TwitterShare); break;
        case NativeShare::WHATSAPP: share("com.whatsapp", &game::Share::WhatsAppShare); break;
        case NativeShare::INSTAGRAM: share("com.instagram.android", &game::Share::FacebookShare); break;
        case NativeShare::COMMON:
            nativeFunctionalities->nativeIntentShare(ServiceSettings::storeWebPrefix() +
                                                     engine::Application::identifier);
            break;
    }
}

void KestrunLibHandler_Kestrun::OnShareAppNotFound(const std::string& pkg) {
    if (pkg == "com.facebook.katana")
        ShowToast("Facebook App Not Installed");
    else if (pkg == "com.whatsapp")
        ShowToast("WhatsApp  Not Installed");
    else if (pkg == "com.twitter.android")
        ShowToast("Twitter App Not Installed");
    else if (pkg == "com.instagram.android")
        ShowToast("Instagram App Not Installed");
}

void KestrunLibHandler_Kestrun::ShowAlertDialog(const std::string& msg, const std::string& YesNameButton,
                                                const std::string& NoNameButton, NativeDialogType type) {
    nativeDialogType = type;
    if (nativeFunctionalities)
        nativeFunctionalities->showAlertDialog(engine::Application::productName, msg, YesNameButton, NoNameButton,
                                               false);
}

void KestrunLibHandler_Kestrun::ShowAlertPromoCode(const std::string& msg, const std::string& YesNameButton,
                                                   const std::string& NoNameButton, NativeDialogType type) {
    nativeDialogType = type;
    if (nativeFunctionalities)
        nativeFunctionalities->showAlertDialog(engine::Application::productName, msg, YesNameButton, NoNameButton,
                                               true);
}

void KestrunLibHandler_Kestrun::ShowAlertPromoCode(NativeDialogType type) {
    ShowAlertPromoCode("Enter PromoCode", "Apply", "Cancel", type);
}

void KestrunLibHandler_Kestrun::AlertCallback(const std::string& eventName) {
    const bool yes = eventName == "yes";
    const bool no = eventName == "no";
    if (!yes && !no) return;
    PluginManager* facade = PluginManager::Instance.get();
    switch (nativeDialogType) {
        case NativeDialogType::EXITPAGE:
            if (yes) engine::Application::Quit();
            break;
        case NativeDialogType::SHAREPOPUP:
            if (yes && facade) facade->NativeShare(NativeShare::COMMON);
            break;
        case NativeDialogType::RATEPOPUP:
            if (yes) {
                if (facade) facade->RateUS();
                if (GameDataHandler::Instance && GameDataHandler::Instance->GameData)
                    GameDataHandler::Instance->GameData->isRated = true;
            }
            break;
        case NativeDialogType::UPDATEPOPUP:
            if (yes) {
                if (facade) facade->RateUS();
            } else {
                nativeDialogType = NativeDialogType::NONE;
                if (facade) facade->OnUpdateVersionCancel();
            }
            break;
        case NativeDialogType::PROMOPAGE:
        case NativeDialogType::NONE: break;
    }
}

void KestrunLibHandler_Kestrun::PromoCallback(const std::string& promocode) {
    PluginManager* facade = PluginManager::Instance.get();
    if (!Online()) {
        ShowToast("Internet Not available");
        return;
    }
    const ServerDataHandler* config = ServerDataHandler::Instance.get();
    // Without a configured code nothing matches (an empty entry must not redeem an empty code).
    const bool match = config && config->BaseData && !config->BaseData->Promo.PromoCode.empty() &&
                       EqualsIgnoreCase(promocode, config->BaseData->Promo.PromoCode);
    if (!match) {
        ShowToast("Invalid PromoCode");
        return;
    }
    GameDataHandler* data = GameDataHandler::Instance.get();
    if (!data || !data->GameData) return;  // no record: the promo feature is off
    if (data->GameData->isPromoCodeApplied) {
        ShowToast("Promo Code is valid for one time..!");
        return;
    }
    if (facade) facade->OnPromoCodeSuccess(config->BaseData->Promo.PromoCoins);
    data->GameData->isPromoCodeApplied = true;
    ShowToast("Promo Code Applied Successfully..!");
}

void KestrunLibHandler_Kestrun::LoadWebView() {
    const ServerDataHandler* config = ServerDataHandler::Instance.get();
    if (!nativeFunctionalities || !config || !config->CommonData) return;
    const bool portrait = PluginManager::Instance && PluginManager::Instance->isPotraitGame;
    const game::ExitPage& page = config->CommonData->ExitPage;
    const std::string url = ServiceSettings::Resolve(portrait ? page.Portrait_Link : page.Landscape_Link);
    if (!engine::WebRequest::IsWebUrl(url)) {
        engine::Debug::LogWarning("{}: exit page \"{}\" is not an http or https address; not prepared", kServicesLog,
                                  url);
        return;
    }
    nativeFunctionalities->showWebView(url, "PluginManager");
}

void KestrunLibHandler_Kestrun::ShowWebView() {
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    if (scene == "SampleScene" || scene == "BaseScene" || !Online() || !nativeFunctionalities) return;
    isWebViewShown = true;
    nativeFunctionalities->showWebView();
}

void KestrunLibHandler_Kestrun::HideWebView() {
    if (!Online() || !nativeFunctionalities) return;
    isWebViewShown = false;
    nativeFunctionalities->hideWebView();
}

void KestrunLibHandler_Kestrun::WebViewCallback(const std::string& action) {
    if (action == "close") {
        if (GameDataHandler::Instance) GameDataHandler::Instance->CheckInItSave();
        engine::Application::Quit();
    } else if (action == "no") {
        HideWebView();
    } else if (action == "rateit") {
        if (PluginManager::Instance) PluginManager::Instance->RateUS();
    } else {
        OpenStorePage(action);
    }
}

void KestrunLibHandler_Kestrun::HideIcon(int HideDelayTime, int UnHideDelaytime) {
    if (nativeFunctionalities) nativeFunctionalities->hideIcon(HideDelayTime, UnHideDelaytime);
}

void KestrunLibHandler_Kestrun::UnHideIcon() {
    if (nativeFunctionalities) nativeFunctionalities->unHideIcon();
}

void KestrunLibHandler_Kestrun::SetLocalNotification(int id, int64_t timeInMilliSeconds, const std::string& message) {
    if (nativeFunctionalities)
        nativeFunctionalities->SetNotification(id, timeInMilliSeconds, engine::Application::productName, message,
                                               "ic_onesignal_large_icon_default", "ic_stat_onesignal_default",
                                               engine::Application::identifier, "channel_id");
}

void KestrunLibHandler_Kestrun::CancelNotification(int id) {
    if (nativeFunctionalities) nativeFunctionalities->CancelNotification(id);
}

std::string KestrunLibHandler_Kestrun::GetArchitecture() {
    std::string arch = nativeFunctionalities ? nativeFunctionalities->GetSystemProperty("os.arch") : std::string();
    arch = arch.substr(0, 3);
    for (char& c : arch) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return arch;
}

}  // namespace game
