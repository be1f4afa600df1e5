// The ad networks' ids and keys come from the settings file: a missing or malformed entry is named (by its
// path, never its value) and keeps only that network off, so the waterfall moves on; no id or key of the
// settings ever reaches the log. The desktop stand-in's tuning names a malformed value and keeps its default.
#include "tests/services/AdsFixture.h"

#include "engine/core/Application.h"
#include "engine/sdk/DesktopAds.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

using bt_test::AdsFixture;
using game::ADS;

// Lets a test run on an altered copy of the game's settings. The copy goes into the fixture's data
// folder and the data path is pointed at it, so the file in the source tree is only ever read.
class AdSettings : public AdsFixture {
protected:
    // A content folder whose settings are the game's with `edit` applied.
    template <class F>
    void UseSettings(F edit) {
        namespace fs = std::filesystem;
        // Reads from the source tree and not from the current data path, so each call starts from
        // the game's own values even if the path was redirected earlier.
        std::ifstream in(std::string(BT_SOURCE_DIR) + "/content/settings.json");
        settings = nlohmann::json::parse(in);
        edit(settings);
        const fs::path dir = fs::path(dataDir) / "content";
        fs::create_directories(dir);
        // The stream is a temporary and closes at the end of this statement, so the whole file is
        // on disk before the data path switches to it. Tests call this helper before Boot or
        // before creating the backend, so that the edited values are the ones read.
        std::ofstream(dir / "settings.json") << settings.dump(2);
        engine::Application::SetDataPath(dir.string());
    }
    // The data path is set through a static call and would outlive the test, so it is put back
    // every time, including after tests that never changed it.
    void TearDown() override {
        engine::Application::SetDataPath(std::string(BT_SOURCE_DIR) + "/content");
        AdsFixture::TearDown();
    }
    // Every id and key text in the game's own settings.
    static std::vector<std::string> KeyTexts() {
        // Takes the texts from the unedited file, and only string fields count; numbers and other
        // values are passed over.
        std::ifstream in(std::string(BT_SOURCE_DIR) + "/content/settings.json");
        const nlohmann::json s = nlohmann::json::parse(in);
        std::vector<std::string> out;
        for (const auto& [network, fields] : s["services"]["adNetworks"].items())
            for (const auto& [field, value] : fields.items())
                if (value.is_string()) out.push_back(value.get<std::string>());
        return out;
    }
    // Holds the document after the edit, so a test can take an expected value from it and not
    // repeat the number.
    nlohmann::json settings;
};

// Breaks three networks in three ways: entry gone, number in place of text, empty text. They stand
// ahead of Admob in the list, so an Admob ad can load only if the waterfall steps past all three.
TEST_F(AdSettings, AMissingOrMalformedKeyKeepsOnlyItsNetworkOffAndNamesThePath) {
    UseSettings([](nlohmann::json& s) {
        s["services"]["adNetworks"].erase("Vungle");
        s["services"]["adNetworks"]["AppLovin"]["SDK_KEY"] = 42;
        s["services"]["adNetworks"]["FacebookAds"]["rewarded_placement_id"] = "";
    });
    Boot({ADS::VUNGLE, ADS::APPLOVIN, ADS::FACEBOOK, ADS::ADMOB});
    EXPECT_TRUE(log.Contains("\"services.adNetworks.Vungle.appID\" is missing", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("\"services.adNetworks.AppLovin.SDK_KEY\" is not text", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("\"services.adNetworks.FacebookAds.rewarded_placement_id\" is empty",
                             engine::LogLevel::Error));

    pm->RequestRewardedVideoAd();
    Settle();
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::ADMOB) << "the waterfall did not pass the networks left off";
    // The sum being 0 shows the three were never even asked for an ad, which is stricter than
    // their requests having failed.
    EXPECT_EQ(ads->loads["Vungle"] + ads->loads["AppLovin"] + ads->loads["FacebookAds"], 0);
    pm->ShowRewardedVideoAd(game::RewardType_Kestrun::REWARD);
    ads->FinishShow();
    Settle();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TotalScore"), 500);
}

TEST_F(AdSettings, NoIdOrKeyIsEverLogged) {
    Boot({ADS::ENGINEADS, ADS::ADMOB, ADS::VUNGLE, ADS::IRONSOURCE, ADS::FACEBOOK, ADS::APPLOVIN});
    // Every network starts, loads and shows once.
    for (auto& init : {game::PluginManager::Hooks().initEngineAds, game::PluginManager::Hooks().initVungle,
                       game::PluginManager::Hooks().initIronSource, game::PluginManager::Hooks().initFacebookAds,
                       game::PluginManager::Hooks().initAdmob})
        if (init) init();
    Settle();
    // Each turn passes the next list index to the request, so every network gets its own go. The
    // bound must match the six entries given to Boot, because the index is also used on that list.
    for (int i = 0; i < 6; ++i) {
        pm->RequestRewardedVideoAd(i);
        Settle();
        if (pm->LoadedRewardedAd != data->BaseData->RewardVideoAds[i]) continue;
        pm->ShowRewardedVideoAd(game::RewardType_Kestrun::REWARD);
        if (ads->ShowOpen()) ads->FinishShow();
        Settle();
        // Forgets the ad just shown, so the next turn's comparison cannot be met by a leftover
        // from this one.
        pm->LoadedRewardedAd = ADS::NONE;
    }
    // Guards against the skip above hiding a silent network: six rewards of 500 make 3000, while
    // one skipped turn would leave only 2500 and fail.
    EXPECT_GE(engine::PlayerPrefs::GetInt("TotalScore"), 6 * 500);
    for (const std::string& key : KeyTexts())
        for (const auto& line : log.lines) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
}

TEST_F(AdSettings, TheDesktopStandInNamesAMalformedTuningValueAndKeepsItsDefault) {
    UseSettings([](nlohmann::json& s) {
        s["sdk"]["ads"]["fillRate"] = "most of the time";
        s["sdk"]["ads"]["networks"]["Vungle"] = {{"latencySeconds", -3}, {"videoSeconds", "long"}};
    });
    // Must come after UseSettings: both warnings are expected as soon as the backend has been
    // constructed.
    engine::sdk::DesktopAdBackend desktop;
    EXPECT_TRUE(log.Contains("\"sdk.ads.fillRate\" is not a number", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"sdk.ads.networks.Vungle.videoSeconds\" is not a number", engine::LogLevel::Warning));
    EXPECT_FLOAT_EQ(desktop.TuningOf("Admob").fillRate, 1.0f);
    EXPECT_FLOAT_EQ(desktop.TuningOf("Vungle").latencySeconds, 0.0f) << "a negative latency is clamped";
    // With no usable value of its own, Vungle falls back to the general video length. The expected
    // number is read from the settings, so tuning that value does not break the test.
    EXPECT_FLOAT_EQ(desktop.TuningOf("Vungle").videoSeconds, settings["sdk"]["ads"]["videoSeconds"].get<float>());
}

}  // namespace
