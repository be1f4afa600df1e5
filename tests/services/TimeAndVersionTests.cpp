// The time server's reply form, the facade's running clock and the version comparison of the update check.
#include "tests/services/ServicesFixture.h"

#include "engine/core/GameObject.h"
#include "services/core/DateTime.h"

namespace {

using game::DateTime;
using game::PluginManager;

// The day comes first: 05-11-2019 is 5 November, which ToString gives as 2019-11-05. A trailing
// newline is accepted, but a surplus field such as "#1" is not.
TEST(ServerTime, RepliesParseOnlyInTheirExactForm) {
    auto t = DateTime::ParseServerTime("05-11-2019#21:07:30\n");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ToString(), "2019-11-05 21:07:30");
    // Some of these have the right shape but name no real moment: 31 February, month 13, hour 24.
    // Others break the shape with a one-digit day, a sign, a letter or missing seconds.
    for (const char* bad : {"", "05-11-2019", "05-11-2019#21:07", "5/11/2019#21:07:30", "05-11-2019#21:07:30#1",
                            "31-02-2019#10:00:00", "05-13-2019#10:00:00", "05-11-2019#24:00:00", "aa-11-2019#21:07:30",
                            "-5-11-2019#21:07:30", "05-11-2019#21:07:3x", "<html>error</html>"})
        EXPECT_FALSE(DateTime::ParseServerTime(bad)) << bad;
    EXPECT_EQ(PluginManager::StringToDateTime("01-01-2020#00:00:00").year(), 2020);
}

TEST(VersionCheck, NumbersAreComparedNotText) {
    struct Case {
        const char* installed;
        const char* published;
        int order;  // installed vs published
    } cases[] = {{"1.2", "1.2.0", 0}, {"1.9", "1.10", -1}, {"2.0", "1.10", 1}, {"1.0", "1.0", 0}, {"1", "1.0.1", -1}};
    for (const Case& c : cases) {
        std::vector<long> a, b;
        ASSERT_TRUE(PluginManager::ParseVersion(c.installed, a) && PluginManager::ParseVersion(c.published, b));
        EXPECT_EQ(PluginManager::CompareVersions(a, b), c.order) << c.installed << " vs " << c.published;
    }
    std::vector<long> v;
    for (const char* bad : {"", "1..2", "1.2-beta", "v1", ".1", "1.", "-1"})
        EXPECT_FALSE(PluginManager::ParseVersion(bad, v)) << bad;
}

class FacadeClock : public bt_test::ServicesFixture {};

TEST_F(FacadeClock, CurrentDateTimeRunsOnFromTheFetchedTimeWhileTheGameIsPaused) {
    NoServer();
    auto* go = engine::GameObject::Create("PluginManager");
    auto* pm = go->AddComponent<PluginManager>();
    pm->SetEnabled(false);
    EXPECT_GE(pm->CurrentDateTime().year(), 2020) << "the device clock until the time is fetched";
    pm->StartCoroutine(pm->HitServer());  // offline: the time comes from the device at once
    // Overwrites the device time that HitServer has just set, so the order of these two lines
    // matters: a fixed start makes the result comparable.
    pm->currentDateTime = *DateTime::ParseServerTime("05-11-2019#21:07:30");
    const DateTime start = pm->CurrentDateTime();
    engine::Time::SetTimeScale(0);
    // 400 frames of 0.25 s at time scale zero. A clock fed by scaled time would stand still; this
    // one must go from 21:07:30 to 21:09:10.
    Seconds(100, 0.25f);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(pm->CurrentDateTime().ToString(), start.AddSeconds(100).ToString());
}

}  // namespace
