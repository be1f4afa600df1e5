// NativePlugin: the maker's native phone plugin (toasts, loading indicator, alert dialogs, sharing, the web
// view, local notifications, the installed-app test), reached only through this interface. Method names and
// arguments are the plugin's own.
//
// Answers come back as messages with one text argument to the receiver object named in Initilize (and in
// showWebView), as on the phone: Send() may be called from any thread, and the message is delivered on the
// main thread at the start of a later frame (SdkMessages), by SendMessage to the active object of that name.
//
// Implementations: DesktopNativePlugin (overlays at the window that a person reads and clicks) and
// FakeNativePlugin (records every call; tests answer when and from where they like). Create() makes the
// current kind: the desktop one unless a test installed a factory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::sdk {

class NativePlugin {
public:
    virtual ~NativePlugin() = default;

    using Factory = std::function<std::unique_ptr<NativePlugin>()>;
    static std::unique_ptr<NativePlugin> Create();
    // Tests: what Create() makes from now on (an empty factory restores the desktop plugin).
    static void SetFactory(Factory factory);

    virtual void Initilize(const std::string& receiver) { receiver_ = receiver; }
    virtual void createNotificationChannel(const std::string& name, const std::string& description,
                                           const std::string& id) = 0;
    virtual bool isAppInstalled(const std::string& packageId) = 0;
    virtual void showMessage(const std::string& text) = 0;
    virtual void showLoading(const std::string& title, const std::string& message) = 0;
    virtual void dismissLoading() = 0;
    virtual void nativeShare(const std::string& packageId, const std::string& link) = 0;
    virtual void nativeIntentShare(const std::string& link) = 0;
    // Prepares the page (its answers go to `receiver`) / shows the prepared page / hides it.
    virtual void showWebView(const std::string& url, const std::string& receiver) = 0;
    virtual void showWebView() = 0;
    virtual void hideWebView() = 0;
    virtual void showAlertDialog(const std::string& title, const std::string& message, const std::string& yes,
                                 const std::string& no, bool withTextField) = 0;
    virtual void hideIcon(int hideDelay, int unhideDelay) = 0;
    virtual void unHideIcon() = 0;
    virtual void SetNotification(int id, int64_t delayMs, const std::string& title, const std::string& message,
                                 const std::string& largeIcon, const std::string& smallIcon,
                                 const std::string& appId, const std::string& channelId) = 0;
    virtual void CancelNotification(int id) = 0;
    // A system property of the platform (the bridge asks for "os.arch").
    virtual std::string GetSystemProperty(const std::string& name) = 0;

    const std::string& receiver() const { return receiver_; }
    // Any thread: a callback message to the receiver, delivered on the main thread in a later frame.
    void Send(const std::string& method, const std::string& arg) const;

protected:
    std::string receiver_;
};

}  // namespace engine::sdk
