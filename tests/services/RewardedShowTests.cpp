// Showing rewarded videos on each of the six fake networks: each network's own events end in one grant per
// completed show, a close before the end pays nothing and loads the next video, the app pauses around the
// full-screen show; the grants by placement and the toasts of the show.
#include "tests/services/AdsFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdNetworks.h"
#include "services/ads/MediationAd.h"

namespace {

using bt_test::AdsFixture;
using game::ADS;
using game::RewardType_Kestrun;

// Takes a video from request to grant: MakeReady runs a request cycle, the show opens, and the
// test then finishes it or closes it early. The network's events pass through its handler to the
// mediation state, so Settle has to run before coins, toasts or the next loaded video are checked.
// A grant also starts the next request, which leaves a new video ready after a completed show.
// Coins live in PlayerPrefs under TotalScore, and the tests compare that balance with the expected
// pay.
class RewardedShow : public AdsFixture {
protected:
    // Brings `network`'s video to ready through a request cycle.
    bool MakeReady(ADS network) {
        // Without this call these two answer a request at once with no video. Settle then lets the
        // start finish before the request goes out.
        if (network == ADS::ENGINEADS) game::EngineAdsHandler_Kestrun::Instance()->Initialize();
        if (network == ADS::IRONSOURCE) game::IronSourceHandler::Instance()->Initialize();
        Settle();
        pm->RequestRewardedVideoAd();
        Settle();
        // False as well when the cycle is still loading or ended with nothing, so callers can
        // assert on it directly.
        return pm->LoadedRewardedAd == network;
    }
    int Coins() const { return engine::PlayerPrefs::GetInt("TotalScore"); }
};

class EachNetwork : public RewardedShow, public testing::WithParamInterface<ADS> {};

TEST_P(EachNetwork, PaysOneGrantPerCompletedShowAndNothingForAnEarlyClose) {
    const ADS network = GetParam();
    // A balance other than 0 shows that the grant is added and does not replace it: 100 + 500 =
    // 600.
    engine::PlayerPrefs::SetInt("TotalScore", 100);
    Boot({network});
    ASSERT_TRUE(MakeReady(network));

    pm->ShowRewardedVideoAd(RewardType_Kestrun::REWARD);
    ASSERT_TRUE(ads->ShowOpen());
    EXPECT_FALSE(engine::Application::isFocused) << "the app is not paused under the full-screen show";
    // The handlers that pass the app's pause on to their SDK do so whichever network covers the screen.
    EXPECT_TRUE(engine::sdk::VungleSdk::Get().paused());
    EXPECT_TRUE(engine::sdk::IronSourceSdk::Get().paused());
    ads->FinishShow();
    EXPECT_TRUE(engine::Application::isFocused);
    EXPECT_FALSE(engine::sdk::VungleSdk::Get().paused() || engine::sdk::IronSourceSdk::Get().paused());
    Settle();
    EXPECT_EQ(Coins(), 600);
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "Congratulations! 500 Cash added succesfully.");
    // A second completion of the same show (a repeated SDK event) pays nothing.
    pm->OnRewardedVideoFinished();
    Settle();
    EXPECT_EQ(Coins(), 600);

    // The grant asked for the next video; it is shown and closed early: no pay, and a new one loads.
    ASSERT_EQ(pm->LoadedRewardedAd, network);
    pm->ShowRewardedVideoAd(RewardType_Kestrun::REWARD);
    ASSERT_TRUE(ads->ShowOpen());
    ads->CloseShow();
    Settle(5);
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(pm->LoadedRewardedAd, network) << "no new video was requested after the early close";
}

std::string NetworkName(const testing::TestParamInfo<ADS>& i) {
    // Indexed by the enum's number, so the order has to follow ADS: ADMOB is 2 and picks the third
    // entry. The first entry stays empty because value 0 is not among the tested networks, and a
    // test name must not be empty.
    static const char* const names[] = {"", "EngineAds", "Admob", "Vungle", "IronSource", "FacebookAds", "AppLovin"};
    return names[static_cast<int>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(Networks, EachNetwork,
                         testing::Values(ADS::ENGINEADS, ADS::ADMOB, ADS::VUNGLE, ADS::IRONSOURCE, ADS::FACEBOOK,
                                         ADS::APPLOVIN),
                         NetworkName);

TEST_F(RewardedShow, GrantsFollowThePlacementOfTheShowAndRestoreAStoppedClock) {
    int revived = 0;
    // The grants are shared by the whole process, and the callback set below refers to a local
    // counter. The saved copy goes back at the end so that nothing calls it after this test.
    auto saved = game::BridgeManager_Kestrun::Grants();
    game::BridgeManager_Kestrun::Grants().revive = [&] { ++revived; };
    Boot({ADS::VUNGLE});
    struct Case {
        RewardType_Kestrun placement;
        float timeScale, timeScaleAfter;
        int coins, revives;
    };
    // A revive restarts a clock stopped at 0 and sets it to 1, while a clock at 0.5 keeps its
    // speed. Only REWARD pays coins here, and only Revive calls the revive grant.
    const Case cases[] = {
        {RewardType_Kestrun::Revive, 0, 1, 0, 1},
        {RewardType_Kestrun::REWARD, 0.5f, 0.5f, 500, 0},
        {RewardType_Kestrun::DoubleReward, 1, 1, 0, 0},
        {RewardType_Kestrun::Hammer, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::RewardTypeName(c.placement));
        engine::PlayerPrefs::SetInt("TotalScore", 0);
        revived = 0;
        // The previous round's grant has already loaded another video, and a request is ignored
        // while one is ready. Resetting the state makes each round go through a full request
        // cycle.
        pm->LoadedRewardedAd = ADS::NONE;
        ASSERT_TRUE(MakeReady(ADS::VUNGLE));
        pm->ShowRewardedVideoAd(c.placement);
        // Changed while the show is open, so the clock has this speed at the moment the grant
        // runs.
        engine::Time::SetTimeScale(c.timeScale);
        ads->FinishShow();
        Settle();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.timeScaleAfter);
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(revived, c.revives);
        EXPECT_TRUE(log.Contains(std::string("On Rewarded Video Finished:::") + game::RewardTypeName(c.placement)));
        EXPECT_EQ(pm->LoadedRewardedAd, ADS::VUNGLE) << "the grant starts the next request cycle";
        engine::Time::SetTimeScale(1);
    }
    game::BridgeManager_Kestrun::Grants() = saved;
}

TEST_F(RewardedShow, AnUnlockGrantGoesToTheShowThatCarriedIt) {
    Boot({ADS::ADMOB});
    int first = 0, second = 0;
    ASSERT_TRUE(MakeReady(ADS::ADMOB));
    pm->ShowRewardedVideoAd(RewardType_Kestrun::unlock, [&] { ++first; });
    ads->FinishShow();
    Settle();
    ASSERT_TRUE(MakeReady(ADS::ADMOB));
    // This show carries its own callback and is closed early. First staying at 1 shows that the
    // earlier callback was not kept, and second staying at 0 that a close unlocks nothing.
    pm->ShowRewardedVideoAd(RewardType_Kestrun::unlock, [&] { ++second; });
    ads->CloseShow();
    Settle();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(RewardedShow, TheMenuCoinButtonPlaysACoinVideoAndOtherNamesDoNothing) {
    Boot({ADS::ADMOB});
    ASSERT_TRUE(MakeReady(ADS::ADMOB));
    auto* button = engine::GameObject::Create("MediationAd")->AddComponent<game::MediationAd>();
    // An unknown button name must leave the ready video alone; the next call needs it.
    button->ButtonActions("BackBtn");
    EXPECT_FALSE(ads->ShowOpen());
    button->ButtonActions("MediationAd");
    ASSERT_TRUE(ads->ShowOpen());
    EXPECT_TRUE(log.Contains("ShowAd"));
    ads->FinishShow();
    Settle();
    EXPECT_EQ(Coins(), 500);
}

TEST_F(RewardedShow, OfflineAndNotReadyShowsAnswerWithTheirToasts) {
    Boot({ADS::ADMOB});
    ads->scripts["Admob"].answer = Answer::Late;
    // Shown before any request was made, so nothing is loading or ready. The second show comes
    // during loading and the third offline, which gives three toasts in that order.
    pm->ShowRewardedVideoAd(RewardType_Kestrun::REWARD);
    pm->RequestRewardedVideoAd();
    pm->ShowRewardedVideoAd(RewardType_Kestrun::REWARD);  // still loading
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::LOADING);
    pm->isInternetAvailable = false;
    pm->ShowRewardedVideoAd(RewardType_Kestrun::REWARD);
    Settle();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"No Ads please try later...", "No Ads please try later...",
                                                  "Network Not Available"}));
    EXPECT_FALSE(ads->ShowOpen());
}

TEST_F(RewardedShow, NetworkEventsOfOtherPlacementsOrWithoutARequestChangeNothing) {
    Boot({ADS::VUNGLE, ADS::APPLOVIN});
    ads->scripts["Vungle"].answer = Answer::Late;
    pm->RequestRewardedVideoAd();
    auto& vungle = engine::sdk::VungleSdk::Get();
    ASSERT_TRUE(vungle.adPlayableEvent);
    // The event names a placement other than the rewarded one while Vungle is still being asked,
    // so it must not count as Vungle's answer.
    vungle.adPlayableEvent("SKIPPABLE-0000001", false);
    Settle();
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::LOADING);
    EXPECT_EQ(pm->RewardedVideoAdIndex, 0);
    // AppLovin: a failed load nobody waits for does nothing.
    game::AppLovinAdsHandler::Instance()->onAppLovinEventReceived("LOADFAILED");
    EXPECT_EQ(pm->RewardedVideoAdIndex, 0);
    EXPECT_TRUE(log.Contains("AppLovin Event:::::::::::::LOADFAILED"));
}

TEST_F(RewardedShow, LevelFailReportsAlternateWhenConfigured) {
    std::vector<std::string> pages;
    Boot({});
    game::PluginManager::Hooks().setReachedPage = [&](const std::string& p) { pages.push_back(p); };
    data->BaseData->isalterAds = true;
    // With alternation on, every other failure reports, beginning with the first: calls 1, 3 and 5
    // make three pages out of five.
    for (int i = 0; i < 5; ++i) pm->ShowLevelFailedInterstitialAd();
    EXPECT_EQ(pages.size(), 3u);
    data->BaseData->isalterAds = false;
    pages.clear();
    for (int i = 0; i < 2; ++i) pm->ShowLevelFailedInterstitialAd();
    pm->ShowLevelCompletedInterstitialAd();
    EXPECT_EQ(pages, (std::vector<std::string>{"Level_Failed", "Level_Failed", "Level_Completed"}));
}

}  // namespace
