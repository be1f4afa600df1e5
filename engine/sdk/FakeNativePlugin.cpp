/*
 * Records native calls so that a test can inspect them and play the phone's side. Install creates
 * one State, shares it with the test and sets a factory whose plugins write into that same State.
 * The methods turn their arguments into text and hand them to Record, and the two queries also
 * answer from values the test has put in State. Messages go back through Reply or ReplyFromWorker
 * to the receiver stored last.
 */
#include "engine/sdk/FakeNativePlugin.h"

#include "engine/sdk/SdkMessages.h"

#include <thread>

namespace engine::sdk {

int FakeNativePlugin::State::Count(const std::string& method) const {
    int n = 0;
    // Each comparison adds 1 or 0. Overloads share a name, so both forms of showWebView are
    // counted together.
    for (const Call& c : calls) n += c.method == method;
    return n;
}

const FakeNativePlugin::Call* FakeNativePlugin::State::Last(const std::string& method) const {
    // Searches from the newest call back. The result points into calls and is not a copy, so read
    // it before that list changes; it is null if the method was not called.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->method == method) return &*it;
    return nullptr;
}

void FakeNativePlugin::State::Reply(const std::string& method, const std::string& arg) const {
    SdkMessages::Post(receiver, method, arg);
}

void FakeNativePlugin::State::ReplyFromWorker(const std::string& method, const std::string& arg) const {
    // The join makes this return only after Post has finished on the other thread. The test gets a
    // message from a foreign thread without a race over when it was posted.
    std::thread([r = receiver, method, arg] { SdkMessages::Post(r, method, arg); }).join();
}

std::shared_ptr<FakeNativePlugin::State> FakeNativePlugin::Install() {
    auto state = std::make_shared<State>();
    // The factory holds a share of the State, so the record remains after a plugin is destroyed.
    SetFactory([state] { return std::make_unique<FakeNativePlugin>(state); });
    return state;
}

void FakeNativePlugin::Record(std::string method, std::vector<std::string> args) {
    // The call is stored before the hook runs, so onCall already finds it through Count and Last.
    // The hook runs inside the native call and can reply before the method returns.
    state_->calls.push_back({std::move(method), std::move(args)});
    if (state_->onCall) state_->onCall(state_->calls.back());
}

void FakeNativePlugin::Initilize(const std::string& receiver) {
    NativePlugin::Initilize(receiver);
    // Stored before Record, so an onCall hook that replies at once reaches the new receiver.
    state_->receiver = receiver;
    Record("Initilize", {receiver});
}
void FakeNativePlugin::createNotificationChannel(const std::string& name, const std::string& description,
                                                 const std::string& id) {
    Record("createNotificationChannel", {name, description, id});
}
bool FakeNativePlugin::isAppInstalled(const std::string& packageId) {
    // Recording comes before the lookup, so an onCall hook can still change installedApps and with
    // it this answer. GetSystemProperty works in the same order.
    Record("isAppInstalled", {packageId});
    return state_->installedApps.count(packageId) > 0;
}
void FakeNativePlugin::showMessage(const std::string& text) { Record("showMessage", {text}); }
void FakeNativePlugin::showLoading(const std::string& title, const std::string& message) {
    Record("showLoading", {title, message});
}
void FakeNativePlugin::dismissLoading() { Record("dismissLoading", {}); }
void FakeNativePlugin::nativeShare(const std::string& packageId, const std::string& link) {
    Record("nativeShare", {packageId, link});
}
void FakeNativePlugin::nativeIntentShare(const std::string& link) { Record("nativeIntentShare", {link}); }
void FakeNativePlugin::showWebView(const std::string& url, const std::string& receiver) {
    // Later replies go to the web view's receiver until another call with a receiver replaces it.
    state_->receiver = receiver;
    Record("showWebView", {url, receiver});
}
// Recorded under the same name as the overload above; the empty argument list tells them apart.
void FakeNativePlugin::showWebView() { Record("showWebView", {}); }
void FakeNativePlugin::hideWebView() { Record("hideWebView", {}); }
void FakeNativePlugin::showAlertDialog(const std::string& title, const std::string& message, const std::string& yes,
                                       const std::string& no, bool withTextField) {
    Record("showAlertDialog", {title, message, yes, no, withTextField ? "true" : "false"});
}
void FakeNativePlugin::hideIcon(int hideDelay, int unhideDelay) {
    Record("hideIcon", {std::to_string(hideDelay), std::to_string(unhideDelay)});
}
void FakeNativePlugin::unHideIcon() { Record("unHideIcon", {}); }
void FakeNativePlugin::SetNotification(int id, int64_t delayMs, const std::string& title, const std::string& message,
                                       const std::string& largeIcon, const std::string& smallIcon,
                                       const std::string& appId, const std::string& channelId) {
    // Numbers are stored as decimal text, so a test compares a delay of 5000 with "5000".
    Record("SetNotification",
           {std::to_string(id), std::to_string(delayMs), title, message, largeIcon, smallIcon, appId, channelId});
}
void FakeNativePlugin::CancelNotification(int id) { Record("CancelNotification", {std::to_string(id)}); }
std::string FakeNativePlugin::GetSystemProperty(const std::string& name) {
    Record("GetSystemProperty", {name});
    auto it = state_->systemProperties.find(name);
    return it == state_->systemProperties.end() ? std::string() : it->second;
}

}  // namespace engine::sdk
