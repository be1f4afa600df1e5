// The player's frame step over a level: health cap, death once, revive through SaveMe and the 2 s re-arm, the
// assistant/boss death counters, the super meter and its popup.
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"
#include "tests/scenarios/LevelRig.h"

#include "engine/core/SceneManager.h"
#include "gameplay/input/NewTouch.h"

#include <memory>

using engine::PlayerPrefs;
using engine::Time;

namespace {

class PlayerLifeScenario : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
    }
    // Wakes character `n` in the current scene.
    game::PlayerController* Start(int n, float sceneHealth = 100) {
        PlayerPrefs::SetInt("SelectedChar", n);
        rig = std::make_unique<bt_test::LevelRig>(sceneHealth);
        rig->Wake();
        Frames(1);
        return rig->Char(n).player;
    }
    // Builds the rig inside a scene called `name` (the death counters and the meter read the scene name).
    game::PlayerController* StartInScene(const std::string& name, int n) {
        PlayerPrefs::SetInt("SelectedChar", n);
        engine::SceneManager::RegisterScene(name, [this] {
            rig = std::make_unique<bt_test::LevelRig>();
            rig->Wake();
        });
        EXPECT_TRUE(eng().LoadSceneNow(name));
        Frames(1);
        return rig->Char(n).player;
    }
    int DeadValue(int n) { return rig->Char(n).animator->GetInteger("DeadValue"); }

    std::unique_ptr<bt_test::LevelRig> rig;
};

TEST_F(PlayerLifeScenario, HealthAboveHundredIsCappedAtTheNextFrameStep) {
    auto* p = Start(1, /*sceneHealth=*/80);
    EXPECT_EQ(p->HealthOfThePlayer, 80);  // the start does not reset health
    p->HealthOfThePlayer += 30;           // a health box at 90 gives 120 ...
    EXPECT_EQ(p->HealthOfThePlayer, 110);
    Frames(1);
    EXPECT_EQ(p->HealthOfThePlayer, 100);  // ... until the next frame step
}

TEST_F(PlayerLifeScenario, DeathIsHandledOnceAndShowsTheRevivePopupAfterThreePointOneSeconds) {
    auto* p = Start(4);
    game::NewTouch::InputVector() = engine::Vector3(0.5f, 0, 0.5f);
    p->HealthOfThePlayer = -0.5f;
    Frames(1);
    EXPECT_FALSE(p->LevelFailHealthBool);
    EXPECT_EQ(DeadValue(4), 1);
    EXPECT_FALSE(rig->hud->activeSelf());
    EXPECT_FALSE(rig->map->activeSelf());
    EXPECT_EQ(game::NewTouch::InputVector(), engine::Vector3::zero());  // the character stops at once

    Seconds(3.0f);
    EXPECT_FALSE(rig->saveMe->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(rig->saveMe->activeSelf());

    // Nothing more happens while the popup is open: no second fail is scheduled.
    rig->saveMe->SetActive(false);
    p->HealthOfThePlayer = -10;
    Seconds(4);
    EXPECT_FALSE(rig->saveMe->activeSelf());
    EXPECT_EQ(DeadValue(4), 1);
}

TEST_F(PlayerLifeScenario, ReviveRestoresHealthAndTheHudAndReArmsTheDeathCheckTwoSecondsLater) {
    auto* p = Start(2);
    p->HealthOfThePlayer = 0;
    Seconds(3.5f);
    ASSERT_TRUE(rig->saveMe->activeSelf());

    game::PlayerController::Instance()->SaveMe();
    EXPECT_FALSE(rig->saveMe->activeSelf());
    EXPECT_EQ(p->HealthOfThePlayer, 50);
    EXPECT_TRUE(rig->hud->activeSelf());
    EXPECT_TRUE(rig->map->activeSelf());
    EXPECT_EQ(DeadValue(2), 2);

    // A blow inside the 2 s window is not a death ...
    p->HealthOfThePlayer = -5;
    Seconds(1.9f);
    EXPECT_EQ(DeadValue(2), 2);
    EXPECT_TRUE(rig->hud->activeSelf());
    // ... but once re-armed the check finds the player dead again, and the popup comes back.
    Seconds(0.2f);
    EXPECT_EQ(DeadValue(2), 1);
    EXPECT_FALSE(rig->hud->activeSelf());
    Seconds(3.2f);
    EXPECT_TRUE(rig->saveMe->activeSelf());
}

TEST_F(PlayerLifeScenario, WithoutARevivePopupTheDeadPlayerStaysDead) {
    auto* p = Start(3);
    p->SaveMeObj = nullptr;
    p->HealthOfThePlayer = 0;
    Seconds(5);
    EXPECT_EQ(DeadValue(3), 1);
    EXPECT_FALSE(p->LevelFailHealthBool);
}

struct CounterCase {
    const char* scene;
    const char* key;
};

class DeathCounters : public PlayerLifeScenario, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(DeathCounters, CountOnlyTheFirstDeathOfALevelLoad) {
    const CounterCase& c = GetParam();
    const char* all[] = {"NoOfTimeAssistant2LevelPlayed", "NoOfTimeAssistant3LevelPlayed",
                         "NoOfTimeAssistant4LevelPlayed", "NoOfTimeBossLevelPlayed"};
    PlayerPrefs::SetInt(c.key, 4);
    auto* p = StartInScene(c.scene, 7);
    for (int death = 0; death < 2; ++death) {
        p->HealthOfThePlayer = 0;
        Seconds(3.5f);
        p->SaveMe();
        Seconds(2.5f);
    }
    for (const char* key : all) EXPECT_EQ(PlayerPrefs::GetInt(key), std::string(key) == c.key ? 5 : 0) << key;

    // A new load of the level counts again.
    p = StartInScene(c.scene, 7);
    p->HealthOfThePlayer = 0;
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), 6);
}

INSTANTIATE_TEST_SUITE_P(Table, DeathCounters,
                         ::testing::Values(CounterCase{"AssistantLevel2", "NoOfTimeAssistant2LevelPlayed"},
                                           CounterCase{"AssistantLevel3", "NoOfTimeAssistant3LevelPlayed"},
                                           CounterCase{"AssistantLevel4", "NoOfTimeAssistant4LevelPlayed"},
                                           CounterCase{"BossLevel", "NoOfTimeBossLevelPlayed"}),
                         [](const ::testing::TestParamInfo<CounterCase>& i) { return std::string(i.param.scene); });

TEST_F(PlayerLifeScenario, DeathsInOtherLevelsCountNothing) {
    auto* p = StartInScene("Level7", 1);
    p->HealthOfThePlayer = 0;
    Frames(1);
    for (const char* key : {"NoOfTimeAssistant2LevelPlayed", "NoOfTimeBossLevelPlayed"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(PlayerLifeScenario, SuperMeterTicksEverySecondAndShowsItsPopupOnceFull) {
    PlayerPrefs::SetInt("SelectedChar", 1);
    rig = std::make_unique<bt_test::LevelRig>();
    rig->Char(1).player->TimeToIncreasePower = 7;
    rig->Wake();
    Frames(1);
    Seconds(0.5f);  // sample between ticks
    std::vector<int> seen;
    for (int s = 0; s < 16; ++s) {
        seen.push_back(PlayerPrefs::GetInt("PunchValue"));
        Seconds(1.0f);
    }
    // 0 written by the start, then the first tick at once: 7, 14, ... 98, 105; then the tick stops.
    EXPECT_EQ(seen.front(), 7);
    EXPECT_EQ(seen[13], 98);
    EXPECT_EQ(seen[14], 105);
    EXPECT_EQ(seen[15], 105);
    EXPECT_TRUE(rig->superPopup->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("CanShowPause"), 0);
}

TEST_F(PlayerLifeScenario, ClosedSuperPopupIsNotShownAgainInTheLevel) {
    auto* p = Start(1);
    PlayerPrefs::SetInt("TempForSuperPowerPopup", 1);  // the popup was closed earlier in this level
    p->TimeToIncreasePower = 50;
    Seconds(2.5f);
    EXPECT_GE(PlayerPrefs::GetInt("PunchValue"), 100);
    EXPECT_FALSE(rig->superPopup->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Charging stopped at the full meter.
    const int full = PlayerPrefs::GetInt("PunchValue");
    Seconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("PunchValue"), full);
}

TEST_F(PlayerLifeScenario, IntroLevelNeverStopsChargingAndNeverShowsThePopup) {
    auto* p = StartInScene("IntroLevel", 3);
    p->TimeToIncreasePower = 40;
    Seconds(6);
    EXPECT_GT(PlayerPrefs::GetInt("PunchValue"), 200);
    EXPECT_FALSE(rig->superPopup->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PlayerLifeScenario, CanIncreasePowerBlocksCharging) {
    PlayerPrefs::SetInt("SelectedChar", 5);
    rig = std::make_unique<bt_test::LevelRig>();
    rig->Char(5).player->CanIncreasePower = true;
    rig->Char(5).player->TimeToIncreasePower = 30;
    rig->Wake();
    Seconds(5);
    EXPECT_EQ(PlayerPrefs::GetInt("PunchValue"), 0);
}

TEST_F(PlayerLifeScenario, CallLevelCompleteLoadsTheResultsScene) {
    bool loaded = false;
    engine::SceneManager::RegisterScene("Levelcomplete", [&] { loaded = true; });
    auto* p = Start(1);
    p->Invoke("CallLevelComplete", 2.0f);
    Seconds(1.9f);
    EXPECT_FALSE(loaded);
    Seconds(0.2f);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Levelcomplete");
}

}  // namespace
