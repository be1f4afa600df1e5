// The start-up chain from the real start scene, against the development server in-process: online, offline
// and with each failure variant it ends in the right scene within its time limits.
#include "tests/services/ServicesFixture.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/SdkMessages.h"
#include "services/ads/KestrunAdHandler_Kestrun.h"
#include "services/core/InternetHandler.h"
#include "services/core/ServerDataHandler.h"
#include "services/native/KestrunLibHandler_Kestrun.h"

#include <filesystem>

namespace {

using devserver::Failure;
using game::PluginManager;

// Tests choose the server state with Serve or NoServer and only then call Boot, so the service
// address is in the environment before the start scene loads. Time limits here count game time, so
// a long limit need not take that long in real time.
class StartupChain : public bt_test::ServicesFixture {
protected:
    // The start scene, with the probe's cut-off shortened like the other limits.
    void Boot() {
        // A fatal assertion leaves Boot alone, not the test that called it, so callers still
        // assert on the scene or ad they wait for.
        ASSERT_TRUE(eng().LoadSceneNow("SampleScene"));
        ASSERT_TRUE(game::InternetHandler::Instance);
        // The handler instance comes with the scene, so this limit is set after the load. It
        // equals the 1.5 s cap that SetUp gives ServiceSettings.
        game::InternetHandler::Instance->timeOut = 1.5f;
    }
    bool ReachScene(const std::string& name, float seconds) {
        // A limit of 5 s is about 100 frames of 0.05 s, each followed by a real pause of 1 ms for
        // the worker threads.
        return RunUntil([&] { return ActiveScene() == name; }, seconds, 0.05f);
    }
    // A new run of the game on the same data folder (preferences and files kept).
    void Restart() {
        // Saved first, because the new engine reads the preferences back through Load below;
        // values set since the last save would otherwise not reach the second run.
        engine::PlayerPrefs::Save();
        engine::WebRequest::AbortAllAndJoin();
        server.reset();
        // The explicit reset destroys the old engine before the new one is built. Assignment alone
        // would construct the second engine while the first still lives.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        engine::PlayerPrefs::Load();
        std::string error;
        ASSERT_TRUE(engine::LoadContent(error)) << error;
        // A fresh plugin state starts its call record anew, so a test can count the toasts of one
        // run by itself.
        plugin = engine::sdk::FakeNativePlugin::Install();
        // The flag is static and outlives the engine object, so it is cleared by hand to imitate a
        // new process.
        game::MenuAdHandler_Kestrun::isAdLoaded = false;
    }
    // A missing handler or panel reads as "not shown", so tests can poll this from the first frame
    // on, in whichever scene is active.
    bool HouseAdShown() const {
        auto* h = game::MenuAdHandler_Kestrun::Instance.get();
        return h && h->MenuAd && h->MenuAd->activeSelf();
    }
};

TEST_F(StartupChain, OnlineItShowsTheHouseAdInBaseSceneAndClosingItOpensTheNextScene) {
    Serve();
    Boot();
    ASSERT_TRUE(ReachScene("BaseScene", 5)) << ActiveScene();
    EXPECT_TRUE(PluginManager::Instance->isInternetAvailable);
    ASSERT_TRUE(RunUntil([&] { return HouseAdShown(); }, 1));
    EXPECT_EQ(server->hits("image"), 1);
    ASSERT_TRUE(plugin->Last("showMessage"));
    EXPECT_EQ(plugin->Last("showMessage")->args[0], "MenuAd Download Completed");
    // The failure test checks the reverse of this: after an image download that failed, the key
    // must not hold the package.
    EXPECT_EQ(engine::PlayerPrefs::GetString("previous_pkg"), "com.brawltown.streetracer");
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/GameData.dat"));
    game::MenuAdHandler_Kestrun::Instance->Close();
    ASSERT_TRUE(ReachScene("Splash", 1));
    EXPECT_TRUE(PluginManager::Instance) << "the facade survives the scene changes";
    EXPECT_GE(PluginManager::Instance->currentDateTime.year(), 2020);
}

TEST_F(StartupChain, OfflineItGoesStraightToTheNextSceneAsAGuest) {
    NoServer();
    Boot();
    // Collected on each frame, because a look at the final scene could not tell whether BaseScene
    // was passed on the way.
    bool sawBase = false;
    ASSERT_TRUE(RunUntil([&] {
        sawBase |= ActiveScene() == "BaseScene";
        return ActiveScene() == "Splash";
    }, 5, 0.05f));
    EXPECT_FALSE(sawBase);
    EXPECT_FALSE(PluginManager::Instance->isInternetAvailable);
    EXPECT_FALSE(game::ServerDataHandler::Instance->isInitilized);
    EXPECT_FALSE(game::ServerDataHandler::Instance->CommonData);
}

// Each failure variant of the server: the chain still ends in the next scene (after the house ad, if one
// could be shown) within its limits.
TEST_F(StartupChain, EveryFailureVariantStillEndsInTheNextScene) {
    struct Case {
        const char* route;
        Failure failure;
        // Hangs on probe, base and image get long limits, as the client has to run into its own
        // time limits first. A hanging time route gets the same 3 s as an error reply, so a
        // stalled clock request may not hold the chain up for long.
        float limit;  // seconds of game time until Level1
    } cases[] = {
        {"probe", Failure::Hang, 12},       {"probe", Failure::Status500, 3}, {"common", Failure::Status500, 3},
        {"common", Failure::Malformed, 3},  {"base", Failure::MissingKeys, 3}, {"base", Failure::Hang, 14},
        {"time", Failure::Hang, 3},         {"time", Failure::OutOfRange, 3}, {"image", Failure::Huge, 4},
        {"image", Failure::Malformed, 3},   {"image", Failure::Hang, 25},   {"exit", Failure::Status500, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.route) + " variant " + std::to_string(static_cast<int>(c.failure)));
        // The test framework has already run SetUp once and runs TearDown after the body, so this
        // pair keeps the calls balanced while each case gets its own engine, plugin and server.
        TearDown();
        SetUp();
        // Set before Boot, so that the first request to the route already meets the variant.
        Serve().SetFailure(c.route, c.failure);
        Boot();
        const bool reached = RunUntil([&] {
            // Variants that leave the picture intact still show the ad, and the chain stays in
            // BaseScene until it is closed.
            if (HouseAdShown()) game::MenuAdHandler_Kestrun::Instance->Close();
            return ActiveScene() == "Splash";
        }, c.limit, 0.05f);
        EXPECT_TRUE(reached) << ActiveScene();
        // The hang gives no reply at all, while outOfRange sends 01-01-1901#00:00:00, which has
        // the right form. A check of the form alone would accept it, so the year shows that the
        // date was refused too.
        if (std::string(c.route) == "time") {
            EXPECT_GE(PluginManager::Instance->currentDateTime.year(), 2020) << "the device clock, not 1901";
        }
        if (std::string(c.route) == "image") {
            EXPECT_NE(engine::PlayerPrefs::GetString("previous_pkg"), "com.brawltown.streetracer")
                << "a failed download is not recorded";
        }
    }
}

TEST_F(StartupChain, TheHouseAdIsFetchedOncePerDayAndPackage) {
    Serve();
    Boot();
    ASSERT_TRUE(RunUntil([&] { return HouseAdShown(); }, 5, 0.05f));
    const std::string day = engine::PlayerPrefs::GetString("last_download_time");
    // The key holds a day and not a moment: ten characters fit a date such as 05-11-2019, with no
    // room for a time.
    EXPECT_EQ(day.size(), 10u) << day;

    // The same day and package: no download, no toast; a newer package: downloaded again.
    struct Case {
        // An empty package leaves the advertised one as the content files name it, so the first
        // case repeats the package of the run above. The second case names another one and must
        // download once.
        const char* package;
        int downloads;
    } cases[] = {{"", 0}, {"com.brawltown.citydefender", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.package);
        // Restart instead of TearDown and SetUp, since the preferences and files of the previous
        // run are what decides whether to download. The cases therefore depend on their order.
        Restart();
        devserver::Options o;
        o.houseAdPackage = c.package;
        Serve(o);
        Boot();
        ASSERT_TRUE(RunUntil([&] { return HouseAdShown(); }, 5, 0.05f)) << ActiveScene();
        // Serve builds a new server with its own counters, so this counts the requests of the
        // current run only. With zero hits, the ad on screen must come from what an earlier run
        // stored.
        EXPECT_EQ(server->hits("image"), c.downloads);
        EXPECT_EQ(plugin->Count("showMessage"), c.downloads);
    }
}

TEST_F(StartupChain, AnInstalledAdvertisedGameShowsNoHouseAd) {
    Serve();
    // The picture is still requested once, as the hit count below shows: the installed game stops
    // the ad from being shown, not from being downloaded.
    plugin->installedApps.insert("com.brawltown.streetracer");
    Boot();
    ASSERT_TRUE(ReachScene("Splash", 5)) << ActiveScene();
    EXPECT_EQ(server->hits("image"), 1);
}

TEST_F(StartupChain, TheUpdateDialogAsksOnlyForANewerVersionAndEitherAnswerGoesOn) {
    struct Case {
        const char* published;
        // The installed version is "1.0" from SetUp. "1.0.0" equals it, "0.9" is older, "1.10" is
        // newer because 10 > 0, and "beta" is not a version, so it never asks.
        bool asks;
    } cases[] = {{"1.0", false}, {"1.0.0", false}, {"0.9", false}, {"1.10", true}, {"2", true}, {"beta", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.published);
        TearDown();
        SetUp();
        devserver::Options o;
        o.publishedVersion = c.published;
        Serve(o);
        // SetUp installs a new fake plugin, so the hook is set again for each case, and before
        // Boot so that it is there when the dialog is requested.
        plugin->onCall = [this](const engine::sdk::FakeNativePlugin::Call& call) {
            if (call.method == "showAlertDialog") plugin->Reply("AlertCallback", "no");
        };
        Boot();
        ASSERT_TRUE(ReachScene("BaseScene", 5)) << ActiveScene();
        const auto* dialog = plugin->Last("showAlertDialog");
        EXPECT_EQ(dialog != nullptr, c.asks);
        if (dialog) {
            EXPECT_EQ(dialog->args[1], "Please Update The Game To Latest Version!!!");
        }
    }
}

TEST_F(StartupChain, UpdateThenReturningFromTheStoreContinuesOnce) {
    devserver::Options o;
    o.publishedVersion = "3.0";
    Serve(o);
    plugin->onCall = [this](const engine::sdk::FakeNativePlugin::Call& call) {
        if (call.method == "showAlertDialog") plugin->Reply("AlertCallback", "yes");
    };
    Boot();
    ASSERT_TRUE(ReachScene("BaseScene", 5)) << ActiveScene();
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    // The link names the game's own package, unlike a tap on the house ad, which opens the page of
    // the advertised game.
    EXPECT_EQ(engine::Application::openedURLs().back(), "market://details?id=com.brawltown.game");
    EXPECT_EQ(game::KestrunLibHandler_Kestrun::Instance->nativeDialogType, game::NativeDialogType::NONE);
}

TEST_F(StartupChain, AdmobFirstInitialisesAdmobOnceAndAMissingCallbackTimesOut) {
    int admobInits = 0;
    // The hook counts the call but never reports back through OnAdmobInitialized, so the chain can
    // only go on by a time limit.
    PluginManager::Hooks().initAdmob = [&] { ++admobInits; };
    Serve();
    Boot();
    ASSERT_TRUE(RunUntil([] { return game::ServerDataHandler::Instance && game::ServerDataHandler::Instance->BaseData; },
                         3, 0.05f));
    // Served BaseData names the house ad first; switch the loaded copy to AdMob before the chain reads it.
    game::ServerDataHandler::Instance->BaseData->MenuAds = {game::ADS::ADMOB, game::ADS::KESTRUN};
    game::ServerDataHandler::Instance->BaseData->InterstitialAds = {game::ADS::ADMOB};
    ASSERT_TRUE(ReachScene("BaseScene", 25)) << "the interstitial never called back: the watchdog went on";
    EXPECT_EQ(admobInits, 1);
    // The warning shows that BaseScene was reached through the time limit and not through a
    // callback.
    EXPECT_TRUE(log.Contains("menu ad was not ready", engine::LogLevel::Warning));
}

}  // namespace

namespace {

// Inherits the helpers only; the tests registered for StartupChain are not run again under this
// name.
class MenuAdScene : public StartupChain {
protected:
    // Boots online and, once the configuration is in, lets `edit` change it before the chain reads it.
    template <class F>
    void BootWith(F edit) {
        Serve();
        Boot();
        ASSERT_TRUE(RunUntil([] { return game::ServerDataHandler::Instance && game::ServerDataHandler::Instance->BaseData; },
                             3, 0.05f));
        // Runs between two frames, so scene code cannot advance during the edit. An edit may also
        // touch CommonData although only BaseData was waited for, which relies on the common
        // document having arrived by then.
        edit(*game::ServerDataHandler::Instance);
    }
};

TEST_F(MenuAdScene, AnExcludedBuildShowsNoMenuAd) {
    BootWith([](game::ServerDataHandler& c) { c.CommonData->MenuAd.excludeMenuAds = {"com.brawltown.game"}; });
    bool shown = false;
    ASSERT_TRUE(RunUntil([&] {
        shown |= HouseAdShown();
        return ActiveScene() == "Splash";
    }, 5, 0.05f)) << ActiveScene();
    EXPECT_FALSE(shown);
}

TEST_F(MenuAdScene, AnInterstitialThatNeverClosesStillLeadsOn) {
    int shows = 0;
    PluginManager::Hooks().admobInterstitialLoaded = [] { return true; };
    // Counts the show but never reports a close. The count of one below also shows that the time
    // limit leads on without a second attempt.
    PluginManager::Hooks().showAdmobInterstitial = [&] { ++shows; };
    BootWith([](game::ServerDataHandler& c) { c.BaseData->MenuAds = {game::ADS::ADMOB}; });
    ASSERT_TRUE(ReachScene("Splash", 5)) << ActiveScene();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(log.Contains("interstitial did not close", engine::LogLevel::Warning));
}

TEST_F(MenuAdScene, AnAdmobEntryWithoutALoadedInterstitialIsSkipped) {
    // The interstitial's request fails at once; "BaseScene" then finds nothing loaded.
    PluginManager::Hooks().initAdmob = [] { PluginManager::Instance->OnAdmobInitialized(); };
    PluginManager::Hooks().admobInterstitialLoaded = [] { return false; };
    BootWith([](game::ServerDataHandler& c) { c.BaseData->MenuAds = {game::ADS::ADMOB}; });
    // Half a second is ten frames of 0.05 s, well under the 1.5 s cap, so the test fails if the
    // chain waits for a time limit instead of skipping the entry.
    ASSERT_TRUE(ReachScene("Splash", 0.5f)) << ActiveScene();
}

}  // namespace

namespace {

class NetworkServices : public MenuAdScene {};

TEST_F(NetworkServices, StartInOrderOnlineAndNotAtAllWhenTheNetworkWentAway) {
    for (bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "reachable" : "lost after the probe");
        TearDown();
        SetUp();
        std::vector<std::string> started;
        // TearDown clears the hooks, so they are filled in again after each SetUp, and before
        // BootWith starts the chain.
        auto& h = PluginManager::Hooks();
        h.initIronSource = [&] { started.push_back("IronSource"); };
        h.initVungle = [&] { started.push_back("Vungle"); };
        h.initFacebook = [&] { started.push_back("Facebook"); };
        h.initFacebookAds = [&] { started.push_back("FacebookAds"); };
        h.initTrackInstalls = [&] { started.push_back("TrackInstalls"); };
        h.initEngineAds = [&] { started.push_back("EngineAds"); };
        BootWith([&](game::ServerDataHandler&) {
            // Connectivity is taken away only after the configuration has loaded, so the probe has
            // already succeeded and the services must notice the loss themselves.
            if (!reachable) engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
        });
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "BaseScene" || ActiveScene() == "Splash"; }, 5, 0.05f));
        Frames(3);  // the social network starts through the dispatcher, a pass later
        if (reachable) {
            // Comparing the whole list checks the order and also that nothing was started twice.
            EXPECT_EQ(started, (std::vector<std::string>{"IronSource", "Vungle", "FacebookAds", "TrackInstalls",
                                                         "EngineAds", "Facebook"}));
        } else {
            EXPECT_TRUE(started.empty());
        }
    }
}

}  // namespace

namespace {

TEST_F(StartupChain, TappingTheHouseAdOpensItsStorePageAndTheReturnLeadsOn) {
    Serve();
    Boot();
    ASSERT_TRUE(RunUntil([&] { return HouseAdShown(); }, 5, 0.05f)) << ActiveScene();
    game::MenuAdHandler_Kestrun::Instance->OnAdClick();
    EXPECT_TRUE(HouseAdShown()) << "the panel stays while the store is open";
    EXPECT_EQ(engine::Application::openedURLs().back(), "market://details?id=com.brawltown.streetracer");
    ASSERT_TRUE(ReachScene("Splash", 1)) << "back from the store, the game goes on";
}

}  // namespace
