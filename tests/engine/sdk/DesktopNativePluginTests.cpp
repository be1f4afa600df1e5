// The desktop native plugin: its overlays answer through the same callback messages the phone sends, on the
// main thread, and what a page offers as store links is checked.
#include "tests/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/DesktopNativePlugin.h"
#include "engine/sdk/SdkMessages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

#include <thread>

namespace {

using engine::sdk::DesktopNativePlugin;

// Stands in for the object the plugin answers: records every callback it receives.
class Receiver : public engine::Behaviour {
    BT_OBJECT(Receiver, engine::Behaviour)
public:
    std::vector<std::string> got;
    // Holds the thread of the latest callback; until one arrives it is the default id, which
    // matches no running thread.
    std::thread::id thread;
    void AlertCallback(std::string a) { Record("AlertCallback:" + a); }
    void PromoCallback(std::string a) { Record("PromoCallback:" + a); }
    void OnShareAppNotFound(std::string a) { Record("OnShareAppNotFound:" + a); }
    static void RegisterMethods(engine::MethodTable& m) {
        // Messages reach the component by these strings, so they have to equal the callback names
        // the plugin sends.
        m.Add("AlertCallback", &Receiver::AlertCallback);
        m.Add("PromoCallback", &Receiver::PromoCallback);
        m.Add("OnShareAppNotFound", &Receiver::OnShareAppNotFound);
    }

private:
    void Record(std::string s) {
        thread = std::this_thread::get_id();
        got.push_back(std::move(s));
    }
};

// Joins the plugin to a recording receiver. Tests act on the overlays by name through Overlay and
// Click, then run frames so that the answers can arrive.
class DesktopPlugin : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Register<Receiver>();
        // The plugin answers to an object by name, so this name and the one passed to Initilize
        // must agree.
        receiver = engine::GameObject::Create("PluginManager")->AddComponent<Receiver>();
        engine::sdk::SdkMessages::Get();
        plugin.Initilize("PluginManager");
    }
    // Looks at direct children of the UI overlay and returns null when none matches. One waiting
    // to be destroyed counts as gone, even if it is still in the list.
    engine::GameObject* Overlay(const std::string& name) {
        for (engine::Transform* t : engine::UiSystem::Get().overlay().transform().children())
            if (t->gameObject().name() == name && !t->gameObject().destroyPending()) return &t->gameObject();
        return nullptr;
    }
    // A failed ASSERT here leaves this helper but not the calling test, which goes on with its
    // next line.
    void Click(const std::string& overlay, const std::string& button) {
        engine::GameObject* o = Overlay(overlay);
        ASSERT_TRUE(o) << overlay;
        engine::Transform* b = o->transform().Find("Panel/" + button);
        ASSERT_TRUE(b) << button;
        b->gameObject().GetComponent<engine::Button>()->Press();
    }
    DesktopNativePlugin plugin;
    Receiver* receiver = nullptr;
};

TEST_F(DesktopPlugin, DialogButtonsAnswerInALaterFrameOnTheMainThread) {
    plugin.showAlertDialog("Brawltown", "Do you want to exit?", "Yes", "No", false);
    Click("AlertDialog", "No");
    EXPECT_TRUE(receiver->got.empty()) << "answers arrive as messages, not inside the click";
    Frames(2);
    EXPECT_EQ(receiver->got, std::vector<std::string>{"AlertCallback:no"});
    EXPECT_EQ(receiver->thread, std::this_thread::get_id());
    EXPECT_FALSE(Overlay("AlertDialog"));

    plugin.showAlertDialog("Brawltown", "Enter PromoCode", "Apply", "Cancel", true);
    // "Yes" is the button object's name, not its caption, which here is "Apply". With the last
    // argument true the answer goes to PromoCallback along with the typed text, empty as nothing
    // was entered.
    Click("AlertDialog", "Yes");
    Frames(1);
    EXPECT_EQ(receiver->got.back(), "PromoCallback:");
}

TEST_F(DesktopPlugin, ToastsFadeAndSharesToMissingAppsAreReported) {
    plugin.showMessage("Hello");
    Frames(1);
    EXPECT_TRUE(Overlay("Toast"));
    Seconds(3);
    EXPECT_FALSE(Overlay("Toast"));
    plugin.nativeShare("com.not.installed", "https://example.com");
    Frames(1);
    // The whole list is compared, so this also shows that the dialogless toast sent no callback.
    // The answer carries the package id that was asked for.
    EXPECT_EQ(receiver->got, std::vector<std::string>{"OnShareAppNotFound:com.not.installed"});
    EXPECT_FALSE(Overlay("ShareSheet"));
    EXPECT_EQ(plugin.GetSystemProperty("os.arch").empty(), false);
}

TEST(DesktopPluginPage, OnlyWellFormedPackageIdsBecomeStoreLinks) {
    // Of the six links two survive, in page order: the repeated id is dropped, and the ones with a
    // colon, a space or no dot are refused.
    const std::string page = R"html(<a data-package="com.good.game">x</a><a data-package="com.good.game">dup</a>
        <a data-package="javascript:alert(1)">x</a><a data-package="com.bad id">x</a>
        <a data-package="org.other_one.app2">y</a><a data-package="single">z</a>)html";
    EXPECT_EQ(DesktopNativePlugin::PackagesInPage(page),
              (std::vector<std::string>{"com.good.game", "org.other_one.app2"}));
    // Each entry breaks a rule: empty, leading dot, doubled dot, trailing dot, a part starting
    // with a digit, a hyphen, and a single part without a dot. Digits later in a part and
    // underscores are fine, as "org.other_one.app2" above shows.
    for (const char* bad : {"", ".com.x", "com..x", "com.x.", "1com.x", "com.x-y", "com"})
        EXPECT_FALSE(engine::sdk::IsPackageId(bad)) << bad;
}

}  // namespace
