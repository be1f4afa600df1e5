// FakeNativePlugin: the scriptable stand-in of the native plugin for tests. Every call is recorded with its
// arguments (in order); `installedApps` answers isAppInstalled and `systemProperties` GetSystemProperty. It
// answers nothing by itself: a test replies through `onCall` or later with Reply (delivered in the next
// frame), ReplyFromWorker (posted from another thread) or not at all.
#pragma once

#include "engine/sdk/NativePlugin.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine::sdk {

class FakeNativePlugin : public NativePlugin {
public:
    struct Call {
        std::string method;
        std::vector<std::string> args;
    };

    // Shared with the test that installed the factory (the bridge owns the plugin object itself).
    struct State {
        std::vector<Call> calls;
        std::set<std::string> installedApps;
        std::map<std::string, std::string> systemProperties{{"os.arch", "x86_64"}};
        std::function<void(const Call&)> onCall;
        std::string receiver;

        int Count(const std::string& method) const;
        const Call* Last(const std::string& method) const;
        // The callback message `method(arg)` to the receiver, delivered in the next frame.
        void Reply(const std::string& method, const std::string& arg) const;
        // The same, posted from a worker thread (joined before returning).
        void ReplyFromWorker(const std::string& method, const std::string& arg) const;
    };

    explicit FakeNativePlugin(std::shared_ptr<State> state) : state_(std::move(state)) {}
    // Installs a factory making fakes that share one state; returns that state.
    static std::shared_ptr<State> Install();

    void Initilize(const std::string& receiver) override;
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

private:
    void Record(std::string method, std::vector<std::string> args);
    std::shared_ptr<State> state_;
};

}  // namespace engine::sdk
