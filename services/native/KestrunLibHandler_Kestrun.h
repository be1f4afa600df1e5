// KestrunLibHandler_Kestrun: the only code that talks to the native plugin (engine/sdk NativePlugin). It
// lives on the persistent object "PluginManager", beside the facade, and receives the plugin's answers there
// as messages: AlertCallback, PromoCallback, WebViewCallback and OnShareAppNotFound.
//
// Besides toasts, the loading indicator, alert dialogs, sharing and the exit web page, it owns the back key
// where the scene does not: a scene that handles the back key itself carries a BackKeyOwner component, and
// the bridge then leaves the key to it. Otherwise, online, the key shows the exit page (not in "SampleScene"
// or "BaseScene") and hides it again; offline it offers to quit through the native dialog.
//
// Outside input is checked before it is used: a package id from the web view or the configuration must have
// the form of a package id before it becomes a store link, and page addresses must be http(s).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceRef.h"
#include "engine/sdk/NativePlugin.h"

#include <memory>
#include <string>

namespace game {

enum class NativeDialogType { EXITPAGE = 0, PROMOPAGE = 1, SHAREPOPUP = 2, RATEPOPUP = 3, UPDATEPOPUP = 4, NONE = 5 };
enum class NativeShare { FACEBOOK = 0, TWITTER = 1, WHATSAPP = 2, INSTAGRAM = 3, COMMON = 4 };

// Marks a scene that handles the back key itself (a pause panel): the bridge does not act on it there.
class BackKeyOwner : public engine::Behaviour {
    BT_OBJECT(BackKeyOwner, engine::Behaviour)
public:
    void OnEnable() override;
    void OnDisable() override;
    static bool AnyActive();

private:
    static int active_;
};

class KestrunLibHandler_Kestrun : public engine::Behaviour {
    BT_OBJECT(KestrunLibHandler_Kestrun, engine::Behaviour)
public:
    static engine::InstanceRef<KestrunLibHandler_Kestrun> Instance;

    std::unique_ptr<engine::sdk::NativePlugin> nativeFunctionalities;
    bool isWebViewShown = false;
    NativeDialogType nativeDialogType = NativeDialogType::NONE;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    static void RegisterMethods(engine::MethodTable& m);

    bool IsGameAlreadyInstalled(const std::string& packageName);
    void ShowToast(const std::string& msg);
    void ShowLoading();
    void DismissLoading();
    void NativeSharing(NativeShare target);
    void OnShareAppNotFound(const std::string& pkg);
    void ShowAlertDialog(const std::string& msg, const std::string& YesNameButton, const std::string& NoNameButton,
                         NativeDialogType type);
    void ShowAlertPromoCode(const std::string& msg, const std::string& YesNameButton,
                            const std::string& NoNameButton, NativeDialogType type);
    void ShowAlertPromoCode(NativeDialogType type);
    void AlertCallback(const std::string& eventName);
    void PromoCallback(const std::string& promocode);
    void LoadWebView();
    void ShowWebView();
    void HideWebView();
    void WebViewCallback(const std::string& action);
    void HideIcon(int HideDelayTime, int UnHideDelaytime);
    void UnHideIcon();
    void SetLocalNotification(int id, int64_t timeInMilliSeconds, const std::string& message);
    void CancelNotification(int id);
    // The processor family: the first three letters of "os.arch", upper-cased ("X86", "ARM", "AAR").
    std::string GetArchitecture();

    // Opens the store page of a package, if `packageId` has the form of one; false (logged) otherwise.
    static bool OpenStorePage(const std::string& packageId);
    static bool IsPackageId(const std::string& text);

private:
    void OnBackKey();
};

}  // namespace game

BT_ENUM_NAMES(game::NativeDialogType, {{"EXITPAGE", 0}, {"PROMOPAGE", 1}, {"SHAREPOPUP", 2}, {"RATEPOPUP", 3},
                                       {"UPDATEPOPUP", 4}, {"NONE", 5}})
BT_ENUM_NAMES(game::NativeShare, {{"FACEBOOK", 0}, {"TWITTER", 1}, {"WHATSAPP", 2}, {"INSTAGRAM", 3}, {"COMMON", 4}})
