// The in-level HUD: bars, lift and throw icons, the action-button rows and the back-key pause protocol.
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"
#include "tests/scenarios/LevelRig.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/ButtonActionTable.h"
#include "engine/ui/Image.h"
#include "gameplay/hud/UiManager.h"

#include <memory>

using engine::Input;
using engine::InputEvent;
using engine::KeyCode;
using engine::PlayerPrefs;
using engine::Time;

namespace {

// Checks the HUD against a rigged player by setting PlayerPrefs keys, pressing buttons through
// ButtonActions or feeding the back key, then running frames and reading the results. PlayerPrefs
// is the state shared by test, HUD and player: it holds the chosen character, the power meter, the
// lift flags, the help steps and the permission to pause. Build makes the objects and runs one
// frame, and must come before any use of the HUD or player. The pause tests also watch the global
// time scale, because the panel opens first and the freeze follows later.
class HudScenario : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
    }
    // The HUD object with its images and panels, and the player (character `n`) when `withPlayer`; then the
    // first frame.
    void Build(int n = 1, bool withPlayer = true) {
        MakeObjects(n, withPlayer);
        Frames(1);
    }
    // Runs no frame itself, so a scene builder can call it in the middle of a load, as the retry
    // test does.
    void MakeObjects(int n, bool withPlayer) {
        // Stored before the rig and HUD are made, because Player() later picks the character by
        // this key.
        PlayerPrefs::SetInt("SelectedChar", n);
        // When a scene reload calls this again, the new rig is constructed before the assignment
        // destroys the old one.
        rig = std::make_unique<bt_test::LevelRig>();
        auto* hudGo = engine::GameObject::Create("HudManager");
        // The HUD object stays inactive while its references are filled in, so it first becomes
        // active with all of them set.
        hudGo->SetActive(false);
        ui = hudGo->AddComponent<game::UiManager>();
        superBar = engine::GameObject::Create("SuperBar")->AddComponent<engine::Image>();
        healthBar = engine::GameObject::Create("HealthBar")->AddComponent<engine::Image>();
        lift = engine::GameObject::Create("LiftIcon");
        // Icons and panels start hidden, so finding one active later means that the HUD switched
        // it on.
        lift->SetActive(false);
        throwIcon = engine::GameObject::Create("ThrowIcon");
        throwIcon->SetActive(false);
        pause = engine::GameObject::Create("PausePanel");
        pause->SetActive(false);
        task = engine::GameObject::Create("TaskPanel");
        task->SetActive(false);
        ui->SuperPowerImg = superBar;
        ui->HealthOfPlayer = healthBar;
        ui->LiftObjImg = lift;
        ui->ThrowObjImg = throwIcon;
        ui->PauseObj = pause;
        ui->TaskObj = task;
        hudGo->SetActive(true);
        // Without this call the player stays asleep, and a test can wake it later to imitate a
        // late arrival.
        if (withPlayer) rig->Wake();
    }
    // Only queues a key change; a frame must run before the HUD reacts. The key counts as held
    // until the matching release is fed.
    void Back(bool down) { Input::Feed(InputEvent::KeyChange(KeyCode::Escape, down)); }
    game::PlayerController* Player() { return rig->Char(PlayerPrefs::GetInt("SelectedChar")).player; }

    std::unique_ptr<bt_test::LevelRig> rig;
    game::UiManager* ui = nullptr;
    engine::Image *superBar = nullptr, *healthBar = nullptr;
    engine::GameObject *lift = nullptr, *throwIcon = nullptr, *pause = nullptr, *task = nullptr;
};

TEST_F(HudScenario, BarsShowTheMeterAndHealth) {
    Build(2);
    PlayerPrefs::SetInt("PunchValue", 37);
    Player()->HealthOfThePlayer = 64;
    // The bars are refreshed per frame. Both values are out of 100, so 37 fills 0.37 of the power
    // bar and 64 fills 0.64 of the health bar.
    Frames(1);
    EXPECT_NEAR(superBar->fillAmount, 0.37f, 1e-5f);
    EXPECT_NEAR(healthBar->fillAmount, 0.64f, 1e-5f);
}

TEST_F(HudScenario, PlayerIsFoundAgainWhenItAppearsAfterTheHudStarted) {
    Build(3, /*withPlayer=*/false);
    EXPECT_FALSE(ui->PlayerObj);
    rig->Wake();
    Player()->HealthOfThePlayer = 42;
    Frames(1);
    // One frame after the player wakes, the HUD has found it, and the health bar already shows its
    // 42 as 0.42.
    EXPECT_EQ(ui->PlayerObj.get(), rig->Char(3).root);
    EXPECT_NEAR(healthBar->fillAmount, 0.42f, 1e-5f);
    // Buttons reach it too.
    Seconds(1.2f);
    ui->ButtonActions("Punch");
    EXPECT_EQ(rig->Char(3).player->PunchingValue, 1);
}

TEST_F(HudScenario, PunchRowSendsToThePunchBelowAHundredAndToTheSuperPowerFromAHundred) {
    Build(1);
    Seconds(1.2f);
    PlayerPrefs::SetInt("CanShowPunchHelp", 2);
    // Step 2 is the one a punch advances, so the press below must leave 3.
    PlayerPrefs::SetInt("PunchValue", 99);
    ui->ButtonActions("Punch");
    EXPECT_EQ(Player()->PunchingValue, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("PunchValue"), 99);
    EXPECT_EQ(PlayerPrefs::GetInt("CanShowPunchHelp"), 3);
    Seconds(0.3f);
    PlayerPrefs::SetInt("PunchValue", 100);
    ui->ButtonActions("Punch");
    EXPECT_EQ(PlayerPrefs::GetInt("PunchValue"), 0);  // spent by the super power
    // Still 1 from the first press: at 100 the same button went to the super power and added no
    // punch.
    EXPECT_EQ(Player()->PunchingValue, 1);
}

TEST_F(HudScenario, ActionRowsAreIgnoredWhileAnObjectIsHeld) {
    Build(1);
    Seconds(1.2f);
    // The flag is set by hand, with no real lift. The two help keys sit on the steps that a jump
    // or punch would advance, so finding them unchanged proves that the presses were dropped.
    PlayerPrefs::SetInt("LiftedTheObject", 1);
    PlayerPrefs::SetInt("JumpHelp", 1);
    PlayerPrefs::SetInt("CanShowPunchHelp", 2);
    for (const char* b : {"Punch", "Kick", "Jump"}) ui->ButtonActions(b);
    // A kick that got through would have cleared this.
    EXPECT_TRUE(Player()->CanClickKick);
    EXPECT_EQ(PlayerPrefs::GetInt("IsJump"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("JumpHelp"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CanShowPunchHelp"), 2);
}

TEST_F(HudScenario, JumpRowRequestsAJumpAndAdvancesTheJumpHelp) {
    Build(1);
    PlayerPrefs::SetInt("JumpHelp", 1);
    ui->ButtonActions("Jump");
    EXPECT_EQ(PlayerPrefs::GetInt("IsJump"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("JumpHelp"), 2);
    ui->ButtonActions("Jump");
    // The help moves only from step 1 to 2, so a second jump leaves it at 2.
    EXPECT_EQ(PlayerPrefs::GetInt("JumpHelp"), 2);
}

TEST_F(HudScenario, AnActionWithoutAHandlerWarnsAndChangesNothing) {
    Build(1);
    Seconds(1.2f);
    // A copy of the whole store, so the comparison after the presses catches a change to any key,
    // not just the expected ones.
    const PlayerPrefs::Store keys = PlayerPrefs::All();
    // Drops messages logged during set-up, so that only the presses below can satisfy the check.
    log.Clear();
    // Case matters: "punch" is not "Punch".
    for (const char* action : {"NoSuchButton", "punch", ""}) {
        SCOPED_TRACE(action);
        ui->ButtonActions(action);
        EXPECT_TRUE(log.Contains(std::string("no handler for the button action \"") + action + "\"",
                                 engine::LogLevel::Warning));
    }
    EXPECT_EQ(PlayerPrefs::All(), keys);
    EXPECT_EQ(Player()->PunchingValue, 0);
    EXPECT_TRUE(Player()->CanClickKick);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FALSE(task->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HudScenario, EveryButtonTheLevelBindsHasAHandler) {
    // The action table is static, so it can be asked before any HUD exists.
    for (const char* action : {"Punch", "Kick", "Jump", "LiftUp", "Throw", "PauseClose", "PauseRetry", "PauseHome"})
        EXPECT_TRUE(game::UiManager::Actions().Has(action)) << action;
    Build(1);
    log.Clear();
    // Nothing in reach and nothing carried: the player's own checks turn both down (HudLiftScenarioTest has the
    // lift and throw themselves).
    ui->ButtonActions("LiftUp");
    ui->ButtonActions("Throw");
    // An action without a handler logs a warning, so a count of zero means that both presses found
    // theirs.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("LiftedTheObject"), 0);
}

TEST_F(HudScenario, KickRowReachesTheKick) {
    Build(5);
    Seconds(1.2f);
    ui->ButtonActions("Kick");
    // The kick takes effect inside the press itself; no frame is needed before reading it.
    EXPECT_FALSE(Player()->CanClickKick);
    EXPECT_EQ(Player()->KickValue, 1);
}

TEST_F(HudScenario, LiftAndThrowIconsFollowTheLiftFlags) {
    Build(1);
    PlayerPrefs::SetInt("CanLift", 1);
    Frames(1);
    EXPECT_TRUE(lift->activeSelf());
    // CanLift is still 1 here, so the lift icon goes away because of the held object alone.
    PlayerPrefs::SetInt("LiftedTheObject", 1);
    Frames(1);
    EXPECT_FALSE(lift->activeSelf());
    // The throw icon does not replace the lift icon at once.
    EXPECT_FALSE(throwIcon->activeSelf());
    Seconds(1.05f);
    EXPECT_TRUE(throwIcon->activeSelf());  // 1 s after the lift
    PlayerPrefs::SetInt("LiftedTheObject", 0);
    PlayerPrefs::SetInt("CanLift", 0);
    Frames(1);
    EXPECT_FALSE(throwIcon->activeSelf());
    EXPECT_FALSE(lift->activeSelf());
}

TEST_F(HudScenario, BackKeyDoesNothingWhilePausingIsNotAllowed) {
    Build(1);
    // Makes sure that the test covers an absent key rather than a stored 0.
    ASSERT_FALSE(PlayerPrefs::HasKey("CanShowPause"));  // a fresh install: absent reads 0
    Back(true);
    Seconds(1);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HudScenario, BackKeyOpensThePanelAndFreezesHalfASecondLater) {
    Build(1);
    PlayerPrefs::SetInt("CanShowPause", 1);
    Back(true);
    Frames(1);
    Back(false);
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);  // the game runs on behind the panel ...
    // The freeze is due 0.5 s after opening: at about 0.4 s time still runs, and at about 0.55 s
    // it has stopped.
    Seconds(0.4f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Seconds(0.15f);
    EXPECT_EQ(Time::timeScale(), 0.0f);  // ... then freezes
    // The back key closes it and releases at once.
    Back(true);
    Frames(1);
    Back(false);
    Frames(1);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HudScenario, HeldBackKeyTogglesAtMostOncePerHalfSecond) {
    Build(1);
    PlayerPrefs::SetInt("CanShowPause", 1);
    // Pressed once and released only after the loop, so every toggle after the first comes from
    // holding the key.
    Back(true);
    std::vector<bool> states;
    for (int i = 0; i < 8; ++i) {
        // Sampling every 0.25 s gives two readings per half-second period, and eight readings
        // cover 2 s, or four periods.
        Seconds(0.25f);
        states.push_back(pause->activeSelf());
    }
    Back(false);
    // Open at once, closed after 0.5 s (the guard re-armed by the freeze), open again 0.5 s after that, ...
    EXPECT_EQ(states, (std::vector<bool>{true, true, false, false, true, true, false, false}));
}

TEST_F(HudScenario, CloseWithinHalfASecondCancelsThePendingFreeze) {
    Build(1);
    PlayerPrefs::SetInt("CanShowPause", 1);
    Back(true);
    Frames(1);
    Back(false);
    ASSERT_TRUE(pause->activeSelf());
    // Less than the 0.5 s delay, so the freeze is still pending when the panel is closed.
    Seconds(0.2f);
    ui->ButtonActions("PauseClose");
    EXPECT_FALSE(pause->activeSelf());
    // Runs well past the moment when the freeze was due.
    Seconds(1);
    // Without the cancel the freeze would land here, with no panel to undo it.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The toggle is armed again: the back key opens the panel once more.
    Back(true);
    Frames(1);
    Back(false);
    EXPECT_TRUE(pause->activeSelf());
}

TEST_F(HudScenario, RetryReloadsTheLevelUnfrozen) {
    int builds = 0;
    // Counts how often the scene is built: the first load makes 1, and the retry must make 2.
    engine::SceneManager::RegisterScene("Level9", [&] {
        ++builds;
        MakeObjects(1, true);
    });
    ASSERT_TRUE(eng().LoadSceneNow("Level9"));
    PlayerPrefs::SetInt("CanShowPause", 1);
    Back(true);
    Frames(1);
    Back(false);
    // Past the half-second delay, so the retry starts from a game that is really frozen.
    Seconds(0.7f);
    ASSERT_EQ(Time::timeScale(), 0.0f);
    ui->ButtonActions("PauseRetry");
    // Checked before another frame runs: the button itself restores the time scale, ahead of the
    // check for the rebuilt scene.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Level9");
    // Long enough for a freeze left over from the old level to show up in the new one.
    Seconds(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HudScenario, ShowTaskOpensTheTaskPanelAndFreezes) {
    Build(1);
    ui->ButtonActions("ShowTask");
    EXPECT_TRUE(task->activeSelf());
    // Unlike the pause panel, the task panel freezes within the press, with no half-second delay.
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace
