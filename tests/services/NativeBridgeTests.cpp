// The native bridge with the scriptable plugin: the back key, sharing, the promo code, the rate and exit
// dialogs, and the checks on what the web view hands back.
#include "tests/services/ServicesFixture.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "services/core/ServerDataHandler.h"
#include "services/data/GameDataHandler.h"
#include "services/native/KestrunLibHandler_Kestrun.h"

namespace {

using game::KestrunLibHandler_Kestrun;
using game::NativeDialogType;

// Drives the bridge from both sides: the tests call it or feed it keys, and a scriptable plugin
// records the outgoing calls and sends replies back. The fixture places facade, configuration,
// saved data and bridge on one object, then fills in the configuration by hand because the
// start-up chain is off. Connectivity is a plain flag on the facade, which the tests flip to reach
// the offline answers. Plugin replies need a frame before their effect shows, while callbacks
// invoked directly on the bridge act at once.
class NativeBridge : public bt_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        auto* go = engine::GameObject::Create("PluginManager");
        facade = go->AddComponent<game::PluginManager>();
        facade->SetEnabled(false);  // no start-up chain here
        config = go->AddComponent<game::ServerDataHandler>();
        data = go->AddComponent<game::GameDataHandler>();
        bridge = go->AddComponent<KestrunLibHandler_Kestrun>();
        Frames(1);
        config->BaseData = game::BaseData{};
        config->BaseData->Share.FacebookShare = "https://example.com/fb";
        config->BaseData->Promo.PromoCode = "Quilt947";
        config->BaseData->Promo.PromoCoins = 100;
        config->CommonData = game::CommonData{};
        config->CommonData->ExitPage.Landscape_Link = "https://example.com/exit";
        facade->isInternetAvailable = true;
        // Drops what the bridge sent while starting, so the tests see only the calls they cause
        // themselves.
        plugin->calls.clear();
    }
    void BackKey() {
        // Press and release each get a frame of their own, so a following BackKey() is a new press
        // and not a key still held down.
        engine::Input::Feed(engine::InputEvent::KeyChange(engine::KeyCode::Escape, true));
        Frames(1);
        engine::Input::Feed(engine::InputEvent::KeyChange(engine::KeyCode::Escape, false));
        Frames(1);
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> t;
        for (const auto& c : plugin->calls)
            if (c.method == "showMessage") t.push_back(c.args[0]);
        return t;
    }
    game::PluginManager* facade = nullptr;
    game::ServerDataHandler* config = nullptr;
    game::GameDataHandler* data = nullptr;
    KestrunLibHandler_Kestrun* bridge = nullptr;
};

TEST_F(NativeBridge, StartsThePluginWithItsReceiverAndChannel) {
    // The first bridge's start-up calls were cleared in SetUp, so calls 0 and 1 come from this
    // one. The receiver is still named PluginManager although the component sits on another
    // object.
    engine::GameObject::Create("Second")->AddComponent<KestrunLibHandler_Kestrun>();
    Frames(1);
    ASSERT_GE(plugin->calls.size(), 2u);
    EXPECT_EQ(plugin->calls[0].method, "Initilize");
    EXPECT_EQ(plugin->calls[0].args, std::vector<std::string>{"PluginManager"});
    EXPECT_EQ(plugin->calls[1].args, (std::vector<std::string>{"channel name", "channel_description", "channel_id"}));
}

TEST_F(NativeBridge, BackKeyTogglesTheExitPageOnlineAndAsksToQuitOffline) {
    bridge->LoadWebView();
    EXPECT_EQ(plugin->Last("showWebView")->args, (std::vector<std::string>{"https://example.com/exit", "PluginManager"}));
    BackKey();
    EXPECT_TRUE(bridge->isWebViewShown);
    BackKey();
    EXPECT_FALSE(bridge->isWebViewShown);
    EXPECT_EQ(plugin->Count("hideWebView"), 1);

    // A scene that owns the back key (a pause panel) keeps it.
    auto* owner = engine::GameObject::Create("Hud")->AddComponent<game::BackKeyOwner>();
    BackKey();
    EXPECT_FALSE(bridge->isWebViewShown);
    // Destroyed at once, so the next back key reaches the bridge again.
    engine::DestroyImmediate(&owner->gameObject());

    facade->isInternetAvailable = false;
    BackKey();
    const auto* dialog = plugin->Last("showAlertDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->args[1], "Do you want to exit?");
    // A refusal must leave the game running; only then does the yes below prove that the answer
    // itself causes the quit. That second answer comes from a worker thread and takes effect
    // within one frame.
    plugin->Reply("AlertCallback", "no");
    Frames(1);
    EXPECT_FALSE(engine::Application::quitRequested());
    plugin->ReplyFromWorker("AlertCallback", "yes");
    Frames(1);
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(NativeBridge, SharingUsesTheTargetsLinksAndNamesAMissingApp) {
    // The fixture fills in only the Facebook link, and the Instagram share is expected to carry
    // that same link.
    bridge->NativeSharing(game::NativeShare::INSTAGRAM);
    EXPECT_EQ(plugin->Last("nativeShare")->args,
              (std::vector<std::string>{"com.instagram.android", "https://example.com/fb"}));
    bridge->NativeSharing(game::NativeShare::COMMON);
    EXPECT_EQ(plugin->Last("nativeIntentShare")->args[0],
              "https://play.google.com/store/apps/details?id=com.brawltown.game");
    plugin->Reply("OnShareAppNotFound", "com.whatsapp");
    // A package the bridge has no name for gives no message, so WhatsApp's toast stays the only
    // one.
    plugin->Reply("OnShareAppNotFound", "com.unknown.app");
    Frames(1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"WhatsApp  Not Installed"});
    facade->isInternetAvailable = false;
    bridge->NativeSharing(game::NativeShare::FACEBOOK);
    EXPECT_EQ(Toasts().back(), "Internet Not Available");
}

TEST_F(NativeBridge, ThePromoCodeWorksOnceIgnoringLetterCase) {
    // The order of the steps matters: the wrong and the empty entry must not use up the code, the
    // third applies it, and the fourth is refused only because the third succeeded. Neither
    // spelling matches the configured Quilt947 letter for letter.
    struct Step {
        const char* entered;
        const char* lastToast;
    } steps[] = {{"nope", "Invalid PromoCode"},
                 {"", "Invalid PromoCode"},
                 {"QUILT947", "Promo Code Applied Successfully..!"},
                 {"quilt947", "Promo Code is valid for one time..!"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.entered);
        bridge->PromoCallback(s.entered);
        EXPECT_EQ(Toasts().back(), s.lastToast);
    }
    EXPECT_TRUE(data->GameData->isPromoCodeApplied);
    facade->isInternetAvailable = false;
    // The code is already used here, so this toast also shows that the connection is checked
    // before the one-time rule.
    bridge->PromoCallback("QUILT947");
    EXPECT_EQ(Toasts().back(), "Internet Not available");
}

TEST_F(NativeBridge, RateYesOpensTheStoreThenSetsRatedAndWebViewPackagesAreChecked) {
    // The dialog type given here decides what a later yes means: AlertCallback opens the store for
    // the rating dialog, where the same answer to the exit dialog quits the game.
    bridge->ShowAlertDialog("Rate us", "Yes", "No", NativeDialogType::RATEPOPUP);
    const size_t before = engine::Application::openedURLs().size();
    bridge->AlertCallback("yes");
    ASSERT_EQ(engine::Application::openedURLs().size(), before + 1);
    EXPECT_EQ(engine::Application::openedURLs().back(), "market://details?id=com.brawltown.game");
    EXPECT_TRUE(data->GameData->isRated);

    // The web view's text ends up in a store link, so only something shaped like a package name
    // may pass. The ampersand would add a parameter to the link, the slashes and the parentheses
    // belong to paths and scripts, and nodots has plain letters but no dot.
    struct Case {
        const char* action;
        bool opensStore;
    } cases[] = {{"com.brawltown.streetracer", true}, {"com.x", true},
                 {"com.evil&launch=1", false},       {"../../etc", false},
                 {"javascript:alert(1)", false},     {"nodots", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The list of opened addresses keeps growing, so each case is measured against its own
        // starting size.
        const size_t n = engine::Application::openedURLs().size();
        bridge->WebViewCallback(c.action);
        EXPECT_EQ(engine::Application::openedURLs().size(), n + (c.opensStore ? 1 : 0));
    }
    // Like nodots this has no dot, but it is a command and not a package: it ends the game.
    bridge->WebViewCallback("close");
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
