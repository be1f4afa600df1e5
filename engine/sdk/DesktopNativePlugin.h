// DesktopNativePlugin: the native plugin for a person at the desktop window. Everything it shows lives on the
// UI overlay layer (above every scene canvas, kept across scene loads) and answers through the same callback
// messages the phone would send:
// - toast ("Toast"): a text strip near the bottom for 2.5 s of unscaled time; a new toast replaces it;
// - loading indicator ("LoadingIndicator"): a centred panel until dismissLoading;
// - alert dialog ("AlertDialog"): title, message and two buttons; "AlertCallback" "yes"/"no", or with a text
//   field "PromoCallback" with the typed text (letters and digits from the keyboard, Backspace erases);
// - web view ("WebView"): the prepared page's address and title, its store links as buttons (a package id
//   each, from data-package="..." attributes of the page) and "Close game" / "Back" / "Rate it", answering
//   "WebViewCallback" with the package id, "close", "no" or "rateit";
// - share sheet ("ShareSheet"): what was shared where, with an OK button; a share to an app that is not in
//   "installedApps" sends "OnShareAppNotFound" with its package id instead.
// Installed apps and the reported "os.arch" come from the "sdk" -> "native" section of content/settings.json;
// local notifications are logged.
#pragma once

#include "engine/sdk/NativePlugin.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::sdk {

class DesktopNativePlugin : public NativePlugin {
public:
    DesktopNativePlugin();
    ~DesktopNativePlugin() override;

    void createNotificationChannel(const std::string& name, const std::string& description,
                                   const std::string& id) override;
    bool isAppInstalled(const std::string& packageId) override;
    void showMessage(const std::string& text) override;
    void showLoading(const std::string& title, const std::string& message) override;
    void dismissLoading() override;
    void nativeShare(const std::string& packageId, const std::string& link) override;
    void nativeIntentShare(const std::string& link) override;
    void showWebView(const std::string& url, const std::string& receiver) override;
    void showWebView() override;
    void hideWebView() override;
    void showAlertDialog(const std::string& title, const std::string& message, const std::string& yes,
                         const std::string& no, bool withTextField) override;
    void hideIcon(int hideDelay, int unhideDelay) override;
    void unHideIcon() override;
    void SetNotification(int id, int64_t delayMs, const std::string& title, const std::string& message,
                         const std::string& largeIcon, const std::string& smallIcon, const std::string& appId,
                         const std::string& channelId) override;
    void CancelNotification(int id) override;
    std::string GetSystemProperty(const std::string& name) override;

    // The package ids named by data-package="..." attributes in a page (at most `limit`, only well-formed
    // package ids, each once).
    static std::vector<std::string> PackagesInPage(const std::string& html, size_t limit = 4);

private:
    struct Overlays;
    std::unique_ptr<Overlays> ui_;
    std::vector<std::string> installed_;
    std::string osArch_;
    std::string webViewUrl_, webViewReceiver_;
};

// True for a store package id: two or more dot-separated parts, each a letter followed by letters, digits or
// underscores (com.example.game).
bool IsPackageId(const std::string& text);

}  // namespace engine::sdk
