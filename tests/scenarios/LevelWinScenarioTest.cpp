// Each level won through its own rules, played from its content: the task popup closed through its button,
// enemies woken by their zones and killed by the player's punches landing through physics, a health box walked
// into, the key revealed by the mission manager and taken, the destination reached and "Levelcomplete" asked
// for two seconds later.
#include "tests/scenarios/LevelPlay.h"

#include "engine/core/Time.h"
#include "gameplay/missions/GameManagerScript.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

namespace {

class LevelWin : public bt_test::LevelPlay {
protected:
    game::GameManagerScript* Manager() { return game::GameManagerScript::Find(); }
    static int Kills() { return game::EnemyController::NoOfEnemiesDead(); }
    // The key, from where the rules revealed it, taken; then the destination, shown by the taken key, reached.
    void TakeKeyAndFinish(const char* keyPath, const char* destPath) {
        GameObject* key = GameObject::Find(keyPath);
        ASSERT_NE(key, nullptr) << "the key was not revealed";
        const Vector3 keyAt = key->transform().position();
        EXPECT_FALSE(Active(destPath)) << "the destination shows before the key is taken";
        ASSERT_TRUE(WalkTo(keyAt, 0.3f, 60)) << "could not reach the key";
        ASSERT_TRUE(PlayUntil([] { return PlayerPrefs::GetInt("CanShowkey") == 1; }, 2));
        ASSERT_TRUE(PlayUntil([&] { return Active(destPath); }, 1)) << "the taken key did not show the destination";
        const Vector3 destAt = GameObject::Find(destPath)->transform().position();
        ASSERT_TRUE(WalkTo(destAt, 0.3f, 60)) << "could not reach the destination";
        ASSERT_TRUE(PlayUntil([&] { return Loaded("Levelcomplete"); }, 3)) << "the level did not end won";
        EXPECT_FALSE(Loaded("LevelFail"));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
};

TEST_F(LevelWin, Level1MarksItsFirstTaskFromTheStartingHelpAndShowsTheKeyAtThreeKills) {
    Load("Level1");
    EXPECT_TRUE(Active("/Canvas/TaskPopup")) << "the level opens with its task popup";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The help chain: the task popup, then the starting help, whose close marks task 1 with its popup.
    ASSERT_TRUE(PlayUntil([] { return Active("/Canvas/HUD/TaskPanel/Task1/Done"); }, 5));
    EXPECT_FALSE(Active("/Canvas/HUD/TaskPanel/Task1/Lock"));
    ASSERT_TRUE(PlayUntil([] { return !Active("/Canvas/FirstTaskPopup"); }, 3));
    EXPECT_FALSE(Active("/Pickups/Key"));
    ASSERT_TRUE(FightAlong({{0, 0, 0}, {0, 0, 20}, {0, 0, 30}}, [] { return Kills() >= 2; }));
    EXPECT_FALSE(GameObject::Find("Key")) << "the key shows before the third kill";
    ASSERT_TRUE(FightAlong({{0, 0, 20}, {0, 0, 30}}, [] { return Kills() >= 3; }));
    ASSERT_TRUE(PlayUntil([] { return GameObject::Find("Key") != nullptr; }, 1));
    TakeKeyAndFinish("Key", "/Pickups/Destination");
}

TEST_F(LevelWin, Level2NeedsFiveKillsAndAHealthBoxForItsKey) {
    Load("Level2");
    // The health box first: task 2 turns, no key yet.
    ASSERT_TRUE(WalkTo(GameObject::Find("/Pickups/HealthBox1")->transform().position(), 0.3f, 30));
    ASSERT_TRUE(PlayUntil([] { return Active("/Canvas/HUD/TaskPanel/Task2/Done"); }, 2));
    EXPECT_FALSE(Active("/Canvas/HUD/TaskPanel/Task1/Done"));
    ASSERT_TRUE(FightAlong({{50, 0, 0}, {25, 0, 0}, {10, 0, 0}}, [] { return Kills() >= 4; }));
    EXPECT_FALSE(GameObject::Find("Key"));
    ASSERT_TRUE(FightAlong({{15, 0, 0}, {10, 0, 0}}, [] { return Kills() >= 5; }));
    ASSERT_TRUE(PlayUntil([] { return Active("/Canvas/HUD/TaskPanel/Task1/Done"); }, 1));
    EXPECT_EQ(Manager()->NoOfTasksCompleted, 2);
    ASSERT_TRUE(PlayUntil([] { return GameObject::Find("Key") != nullptr; }, 1));
    TakeKeyAndFinish("Key", "/Pickups/Destination");
}

TEST_F(LevelWin, Level7CompletesItsTaskAtEightKillsAndCountsAgainFromZero) {
    Load("Level7");
    ASSERT_TRUE(Active("/Pickups/Key")) << "the level's key lies in the street from the start";
    ASSERT_TRUE(FightAlong({{-30, 0, 60}, {-8, 0, 60}, {18, 0, 60}},
                           [] { return Active("/Canvas/HUD/TaskPanel/Task1/Done"); }));
    EXPECT_LT(Kills(), 8) << "the kill count restarts at eight";
    TakeKeyAndFinish("/Pickups/Key", "/Pickups/Destination");
}

struct AssistantCase {
    const char* scene;
    int deaths;       // runs of the level that ended in a death so far
    float stamina;    // the assistant's damage per hit then
};

class AssistantWin : public LevelWin, public ::testing::WithParamInterface<AssistantCase> {};

TEST_P(AssistantWin, TheMeetingPausesUntilContinueAndTheAssistantsDeathShowsTheKeyInPlace) {
    const AssistantCase& c = GetParam();
    PlayerPrefs::SetInt("NoOfTimeAssistant2LevelPlayed", c.deaths);
    Load(c.scene);
    GameObject* boss = GameObject::Find("/Enemies/Boss/Assistant");
    EXPECT_EQ(boss, nullptr) << "the assistant sleeps until its zone";
    const Vector3 spot = GameObject::Find("Meeting")->transform().position();
    // Walk up to the assistant; the meeting freezes the game on "Continue", which the player presses.
    bool paused = false;
    for (int i = 0; i < 60 * 60 && !paused; ++i) {
        Steer(spot);
        player->HealthOfThePlayer = 100;
        if (GameObject* b = GameObject::Find("/Canvas/TaskPopup/Frame/Close"))
            b->GetComponent<engine::Button>()->Press();
        Frames(1);
        paused = Active("/Canvas/Continue");
    }
    ASSERT_TRUE(paused) << "no meeting pause";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("CanShowPause"), 0) << "the meeting holds the pause panel back";
    auto* assistant = GameObject::Find("/Enemies/Boss/Assistant")->GetComponent<game::EnemyController>();
    EXPECT_FLOAT_EQ(assistant->StaminaOfTheEnemy, c.stamina);
    Step();  // presses "Continue"
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Active("/Pickups/Key"));
    ASSERT_TRUE(FightAlong({spot}, [] { return Active("/Canvas/HUD/TaskPanel/Task1/Done"); }));
    ASSERT_TRUE(Active("/Pickups/Key")) << "the key shows where it lies";
    TakeKeyAndFinish("/Pickups/Key", "/Pickups/Destination");
}

INSTANTIATE_TEST_SUITE_P(Levels, AssistantWin,
                         ::testing::Values(AssistantCase{"AssistantLevel1", 0, 6.0f},
                                           AssistantCase{"AssistantLevel2", 0, 2.0f},
                                           AssistantCase{"AssistantLevel2", 1, 0.5f}),
                         [](const auto& info) {
                             return std::string(info.param.scene) + "After" + std::to_string(info.param.deaths) +
                                    "Deaths";
                         });

}  // namespace
