// The rewarded-video mediation on the fake networks: where cycles start, the waterfall, its bounds (one pass
// per cycle, unknown entries, networks that fail at once, a network that never answers) and events from SDK
// threads.
#include "tests/services/AdsFixture.h"

namespace {

using bt_test::AdsFixture;
using game::ADS;
using game::ADSHOWINGTYPE;
using game::PluginManager;

class RewardedMediation : public AdsFixture {
protected:
    // Networks whose loads the test answers itself.
    void AllLate() {
        for (const char* n : {"Admob", "Vungle", "FacebookAds", "AppLovin"}) ads->scripts[n].answer = Answer::Late;
    }
    static const char* SdkName(ADS a) {
        switch (a) {
            case ADS::ADMOB: return "Admob";
            case ADS::VUNGLE: return "Vungle";
            case ADS::FACEBOOK: return "FacebookAds";
            case ADS::APPLOVIN: return "AppLovin";
            default: return "";
        }
    }
    // The network asked last fails; the dispatcher and the messages deliver it.
    void FailAsked() {
        const ADS asked = data->BaseData->RewardVideoAds[pm->RewardedVideoAdIndex];
        ads->AnswerLate(SdkName(asked), false);
        Settle();
    }
};

TEST_F(RewardedMediation, BackupRotationWalksTheMainBlockThenTheBackupsOnePassPerCycle) {
    // P, Q main; R, S backups. The last cycle started at P, so this one starts at Q.
    Boot({ADS::ADMOB, ADS::VUNGLE, ADS::FACEBOOK, ADS::APPLOVIN}, ADSHOWINGTYPE::BACKUP_ROTATIONAL, 2);
    AllLate();
    PluginManager::RotationRewardedAdsPreference() = 0;
    pm->RequestRewardedVideoAd();
    Settle();
    struct Row {
        int index, count;
    };
    std::vector<Row> seen{{pm->RewardedVideoAdIndex, pm->BackupRotationalRewardedAdsCountInGame}};
    for (int i = 0; i < 3; ++i) {
        FailAsked();
        seen.push_back({pm->RewardedVideoAdIndex, pm->BackupRotationalRewardedAdsCountInGame});
    }
    const std::vector<Row> expected{{1, 1}, {0, 2}, {2, 3}, {3, 4}};  // Q, P, R, S
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].index, expected[i].index) << "ask " << i;
        EXPECT_EQ(seen[i].count, expected[i].count) << "ask " << i;
    }
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::LOADING);
    // S fails too: the pass is over; the state is free and a new cycle follows after the delay, at a main
    // network again (P).
    FailAsked();
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::NONE);
    EXPECT_TRUE(log.Contains("next try in 5 s"));
    const int loadsOfP = ads->loads["Admob"];
    Frames(6 * 60);
    EXPECT_EQ(ads->loads["Admob"], loadsOfP + 1);
    EXPECT_EQ(pm->RewardedVideoAdIndex, 0);
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::LOADING);
}

TEST_F(RewardedMediation, CyclesStartWhereTheShowingTypeSays) {
    struct Case {
        ADSHOWINGTYPE type;
        int backups, preference;
        int expectedStart;
    };
    const Case cases[] = {
        {ADSHOWINGTYPE::ROTATIONAL, 0, -1, 0},         // the first cycle of a run
        {ADSHOWINGTYPE::ROTATIONAL, 0, 2, 3},
        {ADSHOWINGTYPE::ROTATIONAL, 0, 3, 0},
        {ADSHOWINGTYPE::NORMAL, 0, 2, 0},
        {ADSHOWINGTYPE::BACKUP_ROTATIONAL, 2, 1, 0},   // never a backup
        {ADSHOWINGTYPE::BACKUP_ROTATIONAL, 2, 3, 0},
        {ADSHOWINGTYPE::BACKUP_ROTATIONAL, 99, 2, 3},  // a backup count past the list: a plain rotation
    };
    Boot({ADS::ADMOB, ADS::VUNGLE, ADS::FACEBOOK, ADS::APPLOVIN});
    AllLate();
    for (const Case& c : cases) {
        data->BaseData->RewardedAdsShowingType = c.type;
        data->BaseData->BackupRotationalRewardedAdsCount = c.backups;
        pm->LoadedRewardedAd = ADS::NONE;
        PluginManager::RotationRewardedAdsPreference() = c.preference;
        pm->RequestRewardedVideoAd();
        EXPECT_EQ(pm->RewardedVideoAdIndex, c.expectedStart)
            << "type " << int(c.type) << " preference " << c.preference;
    }
}

TEST_F(RewardedMediation, NetworksThatFailAtOnceAndUnknownEntriesEndTheCycleAndTheRetriesSlowDown) {
    // The vendor's network and IronSource answer inside the request (neither has a video); KESTRUN and NONE
    // name no rewarded network.
    Boot({ADS::ENGINEADS, ADS::KESTRUN, ADS::IRONSOURCE, ADS::NONE});
    pm->RequestRewardedVideoAd();
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::NONE);
    EXPECT_TRUE(log.Contains("next try in 5 s"));
    Frames(6 * 60);
    EXPECT_TRUE(log.Contains("next try in 10 s"));
    // A request of its own is still taken at once.
    ads->scripts["IronSource"].answer = Answer::Fill;
    game::IronSourceHandler::Instance()->Initialize();
    Settle();
    pm->RequestRewardedVideoAd();
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::IRONSOURCE);
    EXPECT_EQ(pm->RewardedVideoAdIndex, 2);
}

TEST_F(RewardedMediation, AnEmptyListLeavesTheStateFree) {
    Boot({});
    pm->RequestRewardedVideoAd();
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::NONE);
}

TEST_F(RewardedMediation, RequestsWhileLoadingOrReadyChangeNothingAndOfflineAsksNobody) {
    Boot({ADS::ADMOB, ADS::VUNGLE});
    AllLate();
    pm->RequestRewardedVideoAd();
    pm->RequestRewardedVideoAd();
    EXPECT_EQ(ads->loads["Admob"], 1);
    ads->AnswerLate("Admob", true);
    Settle();
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::ADMOB);
    pm->RequestRewardedVideoAd();
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::ADMOB);
    EXPECT_EQ(ads->loads["Vungle"], 0);

    pm->LoadedRewardedAd = ADS::NONE;
    pm->isInternetAvailable = false;
    pm->RequestRewardedVideoAd();
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::NONE);
}

TEST_F(RewardedMediation, SdkThreadEventsReachTheStateOnlyOnTheMainThread) {
    Boot({ADS::ADMOB});
    ads->scripts["Admob"].answer = Answer::Fill;  // answered at once, from AdMob's worker thread
    pm->RequestRewardedVideoAd();
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::LOADING) << "the worker's event changed the state outside the main thread";
    EXPECT_GT(game::MainThread::PendingCount(), 0u);
    Settle();
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::ADMOB);
}

TEST_F(RewardedMediation, LateAndRepeatedAnswersOfAnAnsweredAskChangeNothing) {
    Boot({ADS::ADMOB, ADS::VUNGLE});
    ads->scripts["Admob"] = {Answer::Twice, false, {}};  // fails twice
    ads->scripts["Vungle"].answer = Answer::Late;
    pm->RequestRewardedVideoAd();
    Settle();
    EXPECT_EQ(pm->RewardedVideoAdIndex, 1);
    EXPECT_EQ(ads->loads["Vungle"], 1) << "the repeated failure moved the waterfall twice";
    ads->AnswerLate("Vungle", true);
    Settle();
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::VUNGLE);
}

TEST_F(RewardedMediation, ANetworkThatNeverAnswersCountsAsFailedAfterTheTimeLimit) {
    Boot({ADS::ADMOB, ADS::VUNGLE});
    ads->scripts["Admob"].answer = Answer::Never;
    ads->scripts["Vungle"].answer = Answer::Late;
    pm->RequestRewardedVideoAd();
    Frames(29 * 60);
    EXPECT_EQ(pm->RewardedVideoAdIndex, 0);
    Frames(2 * 60);
    EXPECT_EQ(pm->RewardedVideoAdIndex, 1);
    EXPECT_EQ(ads->loads["Vungle"], 1);
    // AdMob's failure comes after all, while Vungle is being asked: it is not Vungle's answer.
    ASSERT_TRUE(engine::sdk::AdmobRewardBasedVideo::Instance().OnAdFailedToLoad);
    engine::sdk::AdmobRewardBasedVideo::Instance().OnAdFailedToLoad("timeout");
    Settle();
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::LOADING);
    EXPECT_EQ(pm->RewardedVideoAdIndex, 1);
    ads->AnswerLate("Vungle", true);
    Settle();
    EXPECT_EQ(pm->LoadedRewardedAd, ADS::VUNGLE);
}

}  // namespace
