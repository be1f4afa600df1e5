// The mission manager's and objectives' rules on small levels built in code (the rules are chosen by the scene's
// name), and the mends: counts that jump past their figure between two frames still fire, an empty enemy field is
// no dead enemy, a removed key is not read again, the first-task popup never leaves the game frozen.
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "gameplay/enemies/EnemyController.h"
#include "gameplay/missions/CountForTruckHit.h"
#include "gameplay/missions/GameManagerScript.h"
#include "gameplay/missions/RoadBlock.h"

#include <functional>
#include <string>

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class MissionRules : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
    }
    // A level named `scene` with the mission manager on "GameManager", its task markers and a key (inactive,
    // under a parent), plus whatever `more` adds.
    void Build(const std::string& scene, const std::function<void()>& more = {}) {
        engine::SceneManager::RegisterScene(scene, [this, more] {
            auto* go = GameObject::Create("GameManager");
            gm = go->AddComponent<game::GameManagerScript>();
            lock = GameObject::Create("Lock");
            unlock = GameObject::Create("Unlock");
            unlock->SetActive(false);
            lock2 = GameObject::Create("Lock2");
            unlock2 = GameObject::Create("Unlock2");
            unlock2->SetActive(false);
            keyParent = GameObject::Create("Pickups");
            key = GameObject::Create("Key", &keyParent->transform());
            key->SetActive(false);
            gm->LockObj = lock;
            gm->UnLockObj = unlock;
            gm->LockObj2 = lock2;
            gm->UnLockObj2 = unlock2;
            gm->KEyObj = key;
            if (more) more();
        });
        ASSERT_TRUE(eng().LoadSceneNow(scene));
        Frames(2);
    }
    game::GameManagerScript* gm = nullptr;
    GameObject *lock = nullptr, *unlock = nullptr, *lock2 = nullptr, *unlock2 = nullptr, *key = nullptr,
               *keyParent = nullptr;
};

// Two wrecks, two cars or two hits landing between frames skip the exact figure; the rule still fires.
TEST_F(MissionRules, Level13RevealsItsKeyWhenTwoCarsAreWreckedInOneFrame) {
    Build("Level13");
    PlayerPrefs::SetInt("CountForCarsDamaged", 2);
    Frames(1);
    EXPECT_TRUE(unlock->activeSelf());
    EXPECT_TRUE(key->activeSelf());
    EXPECT_EQ(key->transform().parent(), nullptr) << "the key is detached where it lies";
}

TEST_F(MissionRules, RoadBlockCompletesWhenTheSixthAndSeventhCarArriveTogether) {
    game::CountForRoadBlock* block = nullptr;
    Build("Level5", [&] { block = GameObject::Create("RoadBlock")->AddComponent<game::CountForRoadBlock>(); });
    block->CountForRBlock = 7;
    Frames(1);
    EXPECT_TRUE(unlock->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("CanAttackPlayer"), 1);
}

TEST_F(MissionRules, TruckWavesComeWhenTheHitCountJumpsPastTheirFigure) {
    game::CountForTruckHit* truck = nullptr;
    GameObject* wave2 = nullptr;
    Build("Level9", [&] {
        truck = GameObject::Create("Truck")->AddComponent<game::CountForTruckHit>();
        wave2 = GameObject::Create("Wave2");
        wave2->SetActive(false);
        truck->MakeEnemy2Active = wave2;
    });
    game::CountForTruckHit::NoOfHits() = 2;
    Frames(1);
    EXPECT_FALSE(wave2->activeSelf());
    game::CountForTruckHit::NoOfHits() = 4;  // the third and fourth hit in one step
    Frames(1);
    EXPECT_TRUE(wave2->activeSelf());
}

// An enemy field the scene left empty belongs to no enemy: it never counts as dead.
struct EmptyFieldCase {
    const char* scene;
};
class EmptyEnemyField : public MissionRules, public ::testing::WithParamInterface<EmptyFieldCase> {};

TEST_P(EmptyEnemyField, CompletesNothingAtLevelStart) {
    Build(GetParam().scene);
    Frames(30);
    EXPECT_FALSE(key->activeSelf());
    EXPECT_FALSE(unlock->activeSelf());
    EXPECT_FALSE(unlock2->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, EmptyEnemyField,
                         ::testing::Values(EmptyFieldCase{"AssistantLevel1"}, EmptyFieldCase{"BossLevel"},
                                           EmptyFieldCase{"Level11"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(MissionRules, AnAssistantWhoseControllerHasGoneShowsTheKeyInPlace) {
    GameObject* assistant = nullptr;
    Build("AssistantLevel2", [&] {
        assistant = GameObject::Create("Assistant");
        assistant->AddComponent<game::EnemyController>();
        gm->Assistant = assistant;
    });
    Frames(2);
    EXPECT_FALSE(key->activeSelf());
    engine::Destroy(assistant->GetComponent<game::EnemyController>());
    Frames(2);
    EXPECT_TRUE(key->activeSelf());
    EXPECT_EQ(key->transform().parent(), &keyParent->transform()) << "shown where it lies";
    EXPECT_TRUE(unlock->activeSelf());
}

TEST_F(MissionRules, AKeyRemovedBeforeItsRevealIsNotReadAgain) {
    Build("Level2");
    engine::Destroy(key);
    Frames(1);
    game::EnemyController::NoOfEnemiesDead() = 5;
    PlayerPrefs::SetInt("NoOfHealthBoxexCollected", 1);
    Frames(2);
    EXPECT_EQ(gm->NoOfTasksCompleted, 2);
    EXPECT_TRUE(unlock->activeSelf());
    EXPECT_TRUE(unlock2->activeSelf());
    EXPECT_FALSE(gm->TempBoolForKey) << "the reveal ran once, with nothing to show";
}

TEST_F(MissionRules, Level2CountsItsTasksInEitherOrderAndRevealsTheKeyWithTheSecond) {
    Build("Level2");
    PlayerPrefs::SetInt("NoOfHealthBoxexCollected", 1);
    Frames(1);
    EXPECT_TRUE(unlock2->activeSelf());
    EXPECT_FALSE(key->activeSelf());
    game::EnemyController::NoOfEnemiesDead() = 6;
    Frames(1);
    EXPECT_TRUE(key->activeSelf());
    EXPECT_EQ(gm->NoOfTasksCompleted, 2);
}

// "Level3" reopens its task popup at the fifth kill only until that popup has been closed once in this install.
struct Level3PopupCase {
    int tempAd2;
    bool shown;
    int ingameAd;  // "TempForIngameAd" afterwards
};
class Level3Popup : public MissionRules, public ::testing::WithParamInterface<Level3PopupCase> {};

TEST_P(Level3Popup, TheFifthKillReopensTheTaskPopupOnlyUntilItWasClosedOnce) {
    PlayerPrefs::SetInt("TempAd2", GetParam().tempAd2);
    PlayerPrefs::SetInt("TempForIngameAd", 0);
    GameObject* popup = nullptr;
    Build("Level3", [&] {
        popup = GameObject::Create("TaskPopup");
        popup->SetActive(false);
        gm->TaskObj = popup;
    });
    game::EnemyController::NoOfEnemiesDead() = 4;
    Frames(1);
    EXPECT_FALSE(popup->activeSelf());
    game::EnemyController::NoOfEnemiesDead() = 5;
    Frames(1);
    EXPECT_EQ(popup->activeSelf(), GetParam().shown);
    EXPECT_EQ(PlayerPrefs::GetInt("TempForIngameAd"), GetParam().ingameAd);
    EXPECT_TRUE(unlock->activeSelf());
    EXPECT_EQ(gm->NoOfTasksCompleted, 1);
    EXPECT_FALSE(key->activeSelf()) << "the key waits for the destruction task";
}

INSTANTIATE_TEST_SUITE_P(Installs, Level3Popup,
                         ::testing::Values(Level3PopupCase{0, true, 1}, Level3PopupCase{1, false, 0}),
                         [](const auto& info) { return info.param.shown ? "FirstTime" : "AlreadySeen"; });

TEST_F(MissionRules, Level7CompletesItsTaskAgainAfterEveryEightKills) {
    Build("Level7");
    game::EnemyController::NoOfEnemiesDead() = 8;
    Frames(1);
    EXPECT_TRUE(unlock->activeSelf());
    EXPECT_EQ(game::EnemyController::NoOfEnemiesDead(), 0);
    EXPECT_FALSE(key->activeSelf()) << "no rule reveals a key in this level";
}

// The first-task popup freezes the game a second after it opens; closing it (before or after that) lets the
// game run and reopens the pause gate.
struct FirstPopupCase {
    const char* name;
    float closeAfter;
};
class FirstTaskPopup : public MissionRules, public ::testing::WithParamInterface<FirstPopupCase> {};

TEST_P(FirstTaskPopup, ClosingItLeavesTheGameRunning) {
    GameObject* popup = nullptr;
    Build("Level1", [&] {
        popup = GameObject::Create("FirstPopUp");
        popup->SetActive(false);
        gm->FirstPopUpObj = popup;
    });
    gm->CallFirstTaskCompleteLevel1();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("CanShowPause"), 0) << "the popup holds the pause panel back";
    Seconds(GetParam().closeAfter);
    gm->CloseFirstPopUp();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Seconds(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(unlock->activeSelf()) << "the task is marked however early the popup was closed";
    EXPECT_EQ(PlayerPrefs::GetInt("CanShowPause"), 1);
}

INSTANTIATE_TEST_SUITE_P(Closes, FirstTaskPopup,
                         ::testing::Values(FirstPopupCase{"WhileItOpens", 0.3f}, FirstPopupCase{"BeforeTheFreeze", 0.8f},
                                           FirstPopupCase{"WhenFrozen", 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionRules, RoadBlockCountdownShowsWholeMinutesAndCountsUpAfterZero) {
    EXPECT_EQ(game::CountForRoadBlock::Display(144), "02:24");
    EXPECT_EQ(game::CountForRoadBlock::Display(119), "01:59");
    EXPECT_EQ(game::CountForRoadBlock::Display(30), "00:30");
    EXPECT_EQ(game::CountForRoadBlock::Display(0), "00:00");
    EXPECT_EQ(game::CountForRoadBlock::Display(-2), "00:02");
}

}  // namespace
