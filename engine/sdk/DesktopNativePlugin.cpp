/*
 * Stands in for a phone's native plugin by building toasts, dialogs, share sheets and a simple web
 * view on the UI overlay canvas. Each kind of overlay has one slot in Overlays, and opening one
 * destroys whatever its slot still held. Button handlers return the player's choice as named
 * messages through Send or SdkMessages::Post. The web view needs two calls in order:
 * showWebView(url, receiver) stores the address, then showWebView() opens the panel and starts a
 * fetch that PageFetch completes in a later Update.
 */
#include "engine/sdk/DesktopNativePlugin.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ContentSettings.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/sdk/OverlayWidgets.h"
#include "engine/sdk/SdkLog.h"
#include "engine/sdk/SdkMessages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <regex>

namespace engine::sdk {

namespace {

constexpr float kToastSeconds = 2.5f;
const Color kPanel{0.12f, 0.12f, 0.14f, 0.94f};
const Color kDim{0, 0, 0, 0.55f};
const Color kButton{0.22f, 0.45f, 0.85f, 1};

// Removes its object once `until` (unscaled time) has passed.
class OverlayLifetime : public Behaviour {
    BT_OBJECT(OverlayLifetime, Behaviour)
public:
    float until = 0;
    void Update() override {
        if (Time::unscaledTime() >= until) Destroy(&gameObject());
    }
};

// Collects letters and digits typed on the keyboard into a Text (the dialog's text field).
class KeyTextField : public Behaviour {
    BT_OBJECT(KeyTextField, Behaviour)
public:
    Ref<Text> target;
    std::string value;
    void Update() override {
        bool changed = false;
        // Keys pressed in the same frame are added in key code order, not in the order typed. The
        // 32-character cap is tested for each key, so it holds within a frame too.
        for (int k = static_cast<int>(KeyCode::Alpha0); k <= static_cast<int>(KeyCode::Z); ++k) {
            if (!Input::GetKeyDown(static_cast<KeyCode>(k)) || value.size() >= 32) continue;
            const char* name = KeyCodeName(static_cast<KeyCode>(k));
            // A digit key's name has the form "Alpha7", where index 5 is the digit. Testing the
            // second character tells such a name from the plain letter A, and a letter key gives
            // the first character of its name.
            value += name[0] == 'A' && name[1] == 'l' ? name[5] : name[0];
            changed = true;
        }
        if (Input::GetKeyDown(KeyCode::Backspace) && !value.empty()) {
            value.pop_back();
            changed = true;
        }
        // The underscore is a cursor drawn in the label only. It is not part of value, which is
        // what the dialog sends.
        if (changed && target) target->text = value + "_";
    }
};

// Fetches the web view's page once and fills in its title and store-link buttons.
class PageFetch : public Behaviour {
    BT_OBJECT(PageFetch, Behaviour)
public:
    std::shared_ptr<WebRequest> request;
    Ref<Text> title;
    std::function<void(const std::vector<std::string>&)> onPackages;
    void Update() override {
        if (!request || !request->isDone()) return;
        // Moving the pointer out leaves the member null, so later frames return at the guard above
        // and the page is handled once.
        auto req = std::move(request);
        if (!req->error().empty()) {
            if (title) title->text = "The page could not be loaded (" + req->error() + ")";
            return;
        }
        std::smatch m;
        static const std::regex kTitle("<title>([^<]{1,120})</title>", std::regex::icase);
        // A title that is empty, longer than 120 characters or contains '<' does not match, and
        // the label then keeps its earlier text.
        if (title && std::regex_search(req->text(), m, kTitle)) title->text = m[1].str();
        if (onPackages) onPackages(DesktopNativePlugin::PackagesInPage(req->text()));
    }
    // Closing the view while the page is still loading aborts the request. After a finished fetch
    // the pointer is already null and there is nothing to stop.
    void OnDestroy() override {
        if (request) request->Abort();
    }
};

Image* AddImage(RectTransform* rt, Color c) {
    auto* img = rt->gameObject().AddComponent<Image>();
    img->color = c;
    return img;
}

Button* AddButton(RectTransform* parent, const std::string& name, const std::string& label, Vector2 pos,
                  std::function<void()> onClick, Vector2 size = {220, 64}) {
    RectTransform* rt = MakeRect(&parent->transform(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    AddImage(rt, kButton);
    auto* b = rt->gameObject().AddComponent<Button>();
    AddLabel(rt, "Label", label, 26, {0, 0}, size);
    b->clicked.Add(std::move(onClick));
    return b;
}

// A full-screen dimmed layer (it takes the touches meant for the game below) with a centred panel.
RectTransform* MakeModal(const std::string& name, Vector2 panelSize, Ref<GameObject>& slot) {
    // Reopening a modal replaces the earlier one in the same slot, so two of a kind do not stack
    // up.
    if (slot) Destroy(slot.get());
    Canvas& overlay = UiSystem::Get().overlay();
    RectTransform* dim = MakeRect(&overlay.transform(), name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddImage(dim, kDim);
    // The slot keeps the dimmed layer, which is the root of the modal, while the caller gets the
    // panel to fill. Close therefore acts on the whole modal and not just the panel.
    slot = &dim->gameObject();
    RectTransform* panel = MakeRect(&dim->transform(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, panelSize);
    AddImage(panel, kPanel);
    return panel;
}

// An empty slot is accepted, so dismissLoading and hideWebView can be called with nothing open.
void Close(Ref<GameObject>& slot) {
    if (slot) Destroy(slot.get());
    slot = nullptr;
}

}  // namespace

struct DesktopNativePlugin::Overlays {
    Ref<GameObject> toast, loading, dialog, webView, share;
    ~Overlays() {
        // Destroying the overlays needs a live engine. If it has already gone at shutdown, the
        // slots are left alone.
        if (!Engine::Exists()) return;
        for (Ref<GameObject>* s : {&toast, &loading, &dialog, &webView, &share}) Close(*s);
    }
};

bool IsPackageId(const std::string& text) {
    if (text.empty() || text.size() > 150) return false;
    int parts = 0;
    // This is true wherever a new part must begin. It rejects a leading or doubled dot in the loop
    // and a trailing dot at the end. "com.example.game" counts three parts and passes, "game" has
    // only one, and "com.2d" fails at the digit.
    bool atStart = true;
    for (char c : text) {
        if (c == '.') {
            if (atStart) return false;
            atStart = true;
            continue;
        }
        const bool letter = std::isalpha(static_cast<unsigned char>(c));
        if (atStart) {
            if (!letter) return false;
            ++parts;
            atStart = false;
        } else if (!letter && !std::isdigit(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return !atStart && parts >= 2;
}

std::vector<std::string> DesktopNativePlugin::PackagesInPage(const std::string& html, size_t limit) {
    std::vector<std::string> out;
    static const std::regex kPackage("data-package=\"([^\"]{1,150})\"");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kPackage); it != std::sregex_iterator(); ++it) {
        std::string p = (*it)[1].str();
        // Ids keep the order of the page. Only accepted ones count towards the limit, so malformed
        // or repeated ids do not use up a place.
        if (IsPackageId(p) && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
        if (out.size() >= limit) break;
    }
    return out;
}

DesktopNativePlugin::DesktopNativePlugin() : ui_(std::make_unique<Overlays>()) {
    Register<OverlayLifetime>();
    Register<KeyTextField>();
    Register<PageFetch>();
    if (const nlohmann::json* sdk = ContentSettings::Current().Section("sdk")) {
        const nlohmann::json native = sdk->value("native", nlohmann::json::object());
        if (native.is_object()) {
            // A missing list reads as an empty array, and entries that are not strings are
            // skipped.
            for (const auto& app : native.value("installedApps", nlohmann::json::array()))
                if (app.is_string()) installed_.push_back(app.get<std::string>());
            if (native.contains("osArch") && native["osArch"].is_string()) osArch_ = native["osArch"];
        }
    }
    // Without a usable setting the architecture comes from uname, for example "x86_64" on a 64-bit
    // PC. It is fixed here, and GetSystemProperty returns it from then on.
    if (osArch_.empty()) {
        utsname u{};
        osArch_ = uname(&u) == 0 ? u.machine : "unknown";
    }
}

// Defaulted here and not in the header, because the unique_ptr can delete Overlays only where that
// struct is complete.
DesktopNativePlugin::~DesktopNativePlugin() = default;

void DesktopNativePlugin::createNotificationChannel(const std::string& name, const std::string&,
                                                    const std::string& id) {
    Debug::Log("{}: notification channel \"{}\" ({})", kSdkLog, name, id);
}

bool DesktopNativePlugin::isAppInstalled(const std::string& packageId) {
    return std::find(installed_.begin(), installed_.end(), packageId) != installed_.end();
}

void DesktopNativePlugin::showMessage(const std::string& text) {
    Debug::Log("{}: toast \"{}\"", kSdkLog, text);
    Close(ui_->toast);
    Canvas& overlay = UiSystem::Get().overlay();
    RectTransform* rt = MakeRect(&overlay.transform(), "Toast", {0.5f, 0}, {0.5f, 0}, {0, 110}, {760, 70});
    // Unlike the modals, the toast lets pointer input pass, so the game below stays usable while
    // it is up.
    AddImage(rt, kPanel)->raycastTarget = false;
    AddLabel(rt, "Text", text, 28, {0, 0}, {740, 64});
    rt->gameObject().AddComponent<OverlayLifetime>()->until = Time::unscaledTime() + kToastSeconds;
    // The toast usually removes itself through OverlayLifetime, which does not clear this slot.
    // That is why Close tests the Ref before destroying anything.
    ui_->toast = &rt->gameObject();
}

void DesktopNativePlugin::showLoading(const std::string& title, const std::string& message) {
    // The panel has no button of its own, so the player cannot dismiss it. Each showLoading needs
    // a dismissLoading to give the touches back to the game.
    RectTransform* panel = MakeModal("LoadingIndicator", {420, 180}, ui_->loading);
    AddLabel(panel, "Title", title, 34, {0, 30}, {400, 50});
    AddLabel(panel, "Message", message, 26, {0, -30}, {400, 40});
}

void DesktopNativePlugin::dismissLoading() { Close(ui_->loading); }

void DesktopNativePlugin::nativeShare(const std::string& packageId, const std::string& link) {
    if (!isAppInstalled(packageId)) {
        Send("OnShareAppNotFound", packageId);
        return;
    }
    RectTransform* panel = MakeModal("ShareSheet", {720, 260}, ui_->share);
    AddLabel(panel, "Title", "Shared with " + packageId, 30, {0, 70}, {680, 50});
    AddLabel(panel, "Link", link, 22, {0, 10}, {680, 60});
    // The handler captures this, so the sheet must not outlive the plugin. The Overlays destructor
    // closes it.
    AddButton(panel, "OK", "OK", {0, -80}, [this] { Close(ui_->share); });
}

void DesktopNativePlugin::nativeIntentShare(const std::string& link) {
    RectTransform* panel = MakeModal("ShareSheet", {720, 260}, ui_->share);
    AddLabel(panel, "Title", "Share", 30, {0, 70}, {680, 50});
    AddLabel(panel, "Link", link, 22, {0, 10}, {680, 60});
    AddButton(panel, "OK", "OK", {0, -80}, [this] { Close(ui_->share); });
}

void DesktopNativePlugin::showWebView(const std::string& url, const std::string& receiver) {
    // A view that is already open does not change, since its address label and answers were made
    // from the earlier values.
    webViewUrl_ = url;
    webViewReceiver_ = receiver;
}

void DesktopNativePlugin::showWebView() {
    RectTransform* panel = MakeModal("WebView", {900, 560}, ui_->webView);
    Text* title = AddLabel(panel, "Title", "Loading...", 34, {0, 220}, {860, 60});
    AddLabel(panel, "Address", webViewUrl_, 20, {0, 170}, {860, 36});
    // An empty receiver falls back to the plugin's own. The name is copied into the handlers, so a
    // later showWebView(url, receiver) does not redirect the buttons of an open view.
    const std::string receiver = webViewReceiver_.empty() ? receiver_ : webViewReceiver_;
    // Builds a click handler that posts one fixed string. No handler closes the view, so it stays
    // up until hideWebView is called or another view replaces it.
    auto answer = [receiver](std::string what) {
        return [receiver, what] { SdkMessages::Post(receiver, "WebViewCallback", what); };
    };
    AddButton(panel, "Close", "Close game", {-260, -220}, answer("close"));
    AddButton(panel, "Back", "Back", {0, -220}, answer("no"));
    AddButton(panel, "RateIt", "Rate it", {260, -220}, answer("rateit"));
    auto* fetch = panel->gameObject().AddComponent<PageFetch>();
    fetch->title = title;
    Ref<RectTransform> panelRef(panel);
    fetch->onPackages = [panelRef, answer](const std::vector<std::string>& packages) {
        // This runs from a later Update, when the panel may already be gone, hence the Ref test.
        if (!panelRef) return;
        // Rows step down by 70 units. The default limit of four ids puts them at 90, 20, -50 and
        // -120, which keeps them clear of the bottom buttons at -220.
        float y = 90;
        for (const std::string& p : packages) {
            AddButton(panelRef.get(), "Game:" + p, p, {0, y}, answer(p), {600, 56});
            y -= 70;
        }
    };
    if (WebRequest::IsWebUrl(webViewUrl_)) {
        WebRequestOptions o;
        // The shift gives 256 * 1024 = 262144 bytes.
        o.maxBytes = 256u << 10;
        o.timeoutSeconds = 10;
        fetch->request = WebRequest::Get(webViewUrl_, o);
    } else {
        // No request is set on this path, so PageFetch returns at its first check and this text
        // stays.
        title->text = "No page";
    }
}

void DesktopNativePlugin::hideWebView() { Close(ui_->webView); }

void DesktopNativePlugin::showAlertDialog(const std::string& title, const std::string& message,
                                          const std::string& yes, const std::string& no, bool withTextField) {
    RectTransform* panel = MakeModal("AlertDialog", {760, withTextField ? 380.0f : 300.0f}, ui_->dialog);
    // The text field makes the panel 80 units taller, so the title moves up by 40 and the buttons
    // down by 40. Either way the title's centre is 50 below the top edge (190 - 140 or 150 - 100).
    const float top = withTextField ? 140 : 100;
    AddLabel(panel, "Title", title, 34, {0, top}, {720, 50});
    AddLabel(panel, "Message", message, 26, {0, top - 70}, {720, 80});
    KeyTextField* field = nullptr;
    if (withTextField) {
        RectTransform* box = MakeRect(&panel->transform(), "Field", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {480, 56});
        AddImage(box, {0.05f, 0.05f, 0.06f, 1});
        field = box->gameObject().AddComponent<KeyTextField>();
        field->target = AddLabel(box, "Text", "_", 28, {0, 0}, {460, 50});
    }
    // Without a text field this Ref is made from null, and the handler then takes the branch that
    // does not read it.
    Ref<KeyTextField> fieldRef(field);
    AddButton(panel, "Yes", yes, {-150, withTextField ? -130.0f : -90.0f}, [this, fieldRef, withTextField] {
        // The typed text is read and sent before Close, while the field still exists.
        if (withTextField)
            Send("PromoCallback", fieldRef ? fieldRef->value : std::string());
        else
            Send("AlertCallback", "yes");
        Close(ui_->dialog);
    });
    AddButton(panel, "No", no, {150, withTextField ? -130.0f : -90.0f}, [this] {
        // Declining sends "AlertCallback" even when the dialog has a text field, so code waiting
        // for "PromoCallback" must listen for this message as well.
        Send("AlertCallback", "no");
        Close(ui_->dialog);
    });
}

// Both icon calls are accepted and ignored, and neither sends a reply.
void DesktopNativePlugin::hideIcon(int, int) {}
void DesktopNativePlugin::unHideIcon() {}

// The request is only logged. Nothing is scheduled, so CancelNotification has nothing to remove
// and logs as well.
void DesktopNativePlugin::SetNotification(int id, int64_t delayMs, const std::string&, const std::string& message,
                                          const std::string&, const std::string&, const std::string&,
                                          const std::string&) {
    Debug::Log("{}: notification {} in {} ms: \"{}\"", kSdkLog, id, delayMs, message);
}

void DesktopNativePlugin::CancelNotification(int id) { Debug::Log("{}: notification {} cancelled", kSdkLog, id); }

std::string DesktopNativePlugin::GetSystemProperty(const std::string& name) {
    // Any other property name gives an empty string.
    return name == "os.arch" ? osArch_ : std::string();
}

}  // namespace engine::sdk
