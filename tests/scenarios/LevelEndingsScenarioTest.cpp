// Level5 played from its content: the road block filled by six cars, the red shirt beaten, the home object
// reached; its level clock running out; and the endings guard: a won level ignores a fail that comes later, a
// failing level ignores the destination. Also the popups of every level: the "Level1" help chain runs once, and
// every popup holds the pause panel back while it is open.
#include "tests/scenarios/LevelPlay.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "gameplay/hud/TaskManager.h"
#include "gameplay/hud/UiManager.h"
#include "gameplay/missions/GameManagerScript.h"
#include "gameplay/missions/LevelTriggers.h"
#include "gameplay/missions/RoadBlock.h"
#include "gameplay/player/PlayerContacts.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

namespace {

class LevelEndings : public bt_test::LevelPlay {
protected:
    game::CountForRoadBlock* Block() {
        GameObject* go = GameObject::Find("RoadBlock");
        return go ? go->GetComponent<game::CountForRoadBlock>() : nullptr;
    }
    game::LevelFailCounter* Clock() {
        return GameObject::Find("LevelFailCounter")->GetComponent<game::LevelFailCounter>();
    }
    // Sets a car down in the road block, as a throw would land it.
    void DropCarInTheBlock(const char* path, float x) {
        GameObject* car = GameObject::Find(path);
        ASSERT_NE(car, nullptr) << path;
        car->transform().SetPosition(GameObject::Find("RoadBlock")->transform().position() + Vector3(x, 0.02f, 0));
        Step();
        Step();
    }
    // The level's destination, shown (as a taken key would show it).
    GameObject* Destination() {
        engine::Transform* t = GameObject::Find("/Pickups")->transform().Find("Destination");
        if (!t) return nullptr;
        t->gameObject().SetActive(true);
        return &t->gameObject();
    }
    // Walks into `target` from a few metres before it, the gang kept out of the way.
    void WalkInto(GameObject* target) {
        GameObject::Find("Enemies")->SetActive(false);
        player->transform().SetPosition(target->transform().position() + Vector3(4, 0.05f, 0));
        ASSERT_TRUE(WalkTo(target->transform().position(), 0.3f, 10));
    }
    void ReachHome() {
        ASSERT_TRUE(PlayUntil([] { return Active("/Pickups/Home"); }, 4)) << "no home object";
        ASSERT_TRUE(WalkTo(GameObject::Find("/Pickups/Home")->transform().position(), 0.3f, 60));
    }
};

TEST_F(LevelEndings, Level5IsWonBySixCarsInTheRoadBlockAndTheRedShirtBeaten) {
    Load("Level5");
    // Walking up the street: the road-block task zone opens its popup and camera; the block starts the clock.
    ASSERT_TRUE(WalkTo({0, 0, 14}, 1.0f, 30));
    bool popup = false;
    for (int i = 0; i < 120 && !popup; ++i) {
        game::NewTouch::InputVector() = Vector3(0, 0, 1);
        Frames(1);
        popup = Active("/Canvas/Level5TaskPopup");
    }
    ASSERT_TRUE(popup) << "the road-block task zone did not open its popup";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("CanShowPause"), 0);
    ASSERT_TRUE(FightAlong({{0, 0, 33}}, [this] { return Block() && Block()->CountForEnemy > 0; }, 60));
    EXPECT_TRUE(Active("/Canvas/RoadBlockPanel"));
    // Out of the way of the cars that land in the block (a loose car that lands on the player shoves it).
    ASSERT_TRUE(WalkTo({3.5f, 0, 26}, 1.0f, 20));
    const char* cars[] = {"/Town/ParkedCars/Car3", "/Town/ParkedCars/Car9", "/Town/ParkedCars/Car4",
                          "/Town/ParkedCars/Car10", "/Town/Car15", "/Town/Car16"};
    for (int i = 0; i < 6; ++i) ASSERT_NO_FATAL_FAILURE(DropCarInTheBlock(cars[i], -3.0f + 1.2f * (i % 6)));
    ASSERT_TRUE(PlayUntil([] { return Active("/Canvas/HUD/TaskPanel/Task1/Done"); }, 1)) << Block()->CountForRBlock;
    EXPECT_EQ(Block()->CountForRBlock, 6);
    EXPECT_EQ(PlayerPrefs::GetInt("CanAttackPlayer"), 1);
    EXPECT_FALSE(Active("/Canvas/RoadBlockPanel"));
    // The red shirt, woken past the block, beaten by punches; its death turns task 2 and shows the home object.
    // Round the filled block by the pavement.
    ASSERT_TRUE(WalkTo({7.5f, 0, 30}, 1.0f, 20));
    ASSERT_TRUE(WalkTo({7.5f, 0, 38}, 1.0f, 20));
    ASSERT_TRUE(FightAlong({{0, 0, 50}}, [] { return Active("/Canvas/HUD/TaskPanel/Task2/Done"); }, 120));
    ASSERT_NO_FATAL_FAILURE(ReachHome());
    // The level clock runs out in the two seconds before the results: the win stands.
    Clock()->LevelFailCounteValue = 1;
    ASSERT_TRUE(PlayUntil([this] { return Loaded("Levelcomplete"); }, 3));
    EXPECT_FALSE(Loaded("LevelFail"));
}

TEST_F(LevelEndings, Level5RoadBlockTimeOutSendsTheLateGangWhileTheBlockIsShort) {
    Load("Level5");
    Step();
    auto* block = Block();
    for (int i = 0; i < 144; ++i) block->Count();
    Step();
    EXPECT_FALSE(Active("/Enemies/Late/Thug1")) << "00:00 is shown by the 145th tick";
    block->Count();
    EXPECT_EQ(block->TimeText->text, "00:00");
    Step();
    for (const char* t : {"/Enemies/Late/Thug1", "/Enemies/Late/Thug2", "/Enemies/Late/Thug3", "/Enemies/Late/Thug4"})
        EXPECT_TRUE(Active(t)) << t;
}

TEST_F(LevelEndings, Level5ClockRunningOutFailsTheLevel) {
    Load("Level5");
    // The clock stands while the task popup holds the game; its first tick comes as soon as the popup closes.
    Step();
    EXPECT_EQ(GameObject::Find("/Canvas/LevelTimer/Text")->GetComponent<engine::Text>()->text, "05:00");
    ASSERT_TRUE(PlayUntil([] {
        return GameObject::Find("/Canvas/LevelTimer/Text")->GetComponent<engine::Text>()->text == "04:59";
    }, 1));
    Clock()->LevelFailCounteValue = 4;  // the scene's five minutes, shortened
    ASSERT_TRUE(PlayUntil([this] { return Loaded("LevelFail"); }, 6));
    EXPECT_FALSE(Loaded("Levelcomplete"));
}

// The revive popup leaves the time running, but the level must not end under it: the clock skips the seconds
// the popup is open and a fail trigger waits until it closes; after a revive both go on.
TEST_F(LevelEndings, TheClockAndFailTriggersWaitBehindTheRevivePopup) {
    Load("Level5");
    Step();
    auto* text = GameObject::Find("/Canvas/LevelTimer/Text")->GetComponent<engine::Text>();
    ASSERT_TRUE(PlayUntil([text] { return text->text == "04:59"; }, 1));
    Clock()->LevelFailCounteValue = 3;
    auto* fail = GameObject::Create("FailShot")->AddComponent<game::CheckLevelFail>();
    fail->gameObject().AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    GameObject* failCam = GameObject::Create("LevelFailCam");
    failCam->SetActive(false);
    fail->LevelFailCam = failCam;
    // And a guarded pad like Level17's, away from the rest.
    auto* pad = GameObject::Create("Pad")->AddComponent<game::TriggerCheckForlevel17>();
    pad->gameObject().AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    pad->transform().SetPosition(Vector3(300, 0, 300));
    GameObject* padCam = GameObject::Create("PadCam");
    padCam->SetActive(false);
    pad->Camera = padCam;

    player->SaveMeObj->SetActive(true);
    auto enter = [](const char* name, Vector3 at) {
        auto* intruder = GameObject::Create(name);
        intruder->AddComponent<engine::BoxCollider>();
        intruder->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        intruder->transform().SetPosition(at);
    };
    enter("LevelFail", fail->transform().position());
    enter("Enemy", pad->transform().position());
    auto* block = Block();
    const int roadClock = block->CountForEnemy;
    block->Count();
    Seconds(8);
    EXPECT_FALSE(Loaded("LevelFail"));
    EXPECT_EQ(Clock()->LevelFailCounteValue, 3);
    EXPECT_EQ(text->text, "00:03");
    EXPECT_EQ(block->CountForEnemy, roadClock) << "the road block's clock ran behind the popup";
    EXPECT_FALSE(failCam->activeSelf()) << "the fail shot played under the popup";
    EXPECT_FALSE(padCam->activeSelf()) << "the pad's fail played under the popup";

    player->SaveMe();  // the revive closes the popup
    ASSERT_FALSE(player->SaveMeObj->activeSelf());
    Seconds(0.5f);
    EXPECT_NE(failCam->activeSelf(), padCam->activeSelf()) << "the waiting fails start one ending once it closed";
    ASSERT_TRUE(PlayUntil([this] { return Loaded("LevelFail"); }, 4));
}

TEST_F(LevelEndings, AFailTriggerAfterTheWinChangesNothing) {
    Load("Level2");
    auto* fail = GameObject::Create("FailShot")->AddComponent<game::CheckLevelFail>();
    fail->gameObject().AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    GameObject* failCam = GameObject::Create("LevelFailCam");
    failCam->SetActive(false);
    fail->LevelFailCam = failCam;
    GameObject* dest = Destination();
    ASSERT_NE(dest, nullptr);
    ASSERT_NO_FATAL_FAILURE(WalkInto(dest));
    ASSERT_EQ(game::GameManagerScript::Find()->ending(), game::GameManagerScript::Ending::Won);
    // Something named "LevelFail" reaches the fail shot's carrier after the win.
    auto* intruder = GameObject::Create("LevelFail");
    intruder->AddComponent<engine::BoxCollider>();
    intruder->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    intruder->transform().SetPosition(fail->transform().position());
    Step();
    Step();
    EXPECT_FALSE(failCam->activeSelf()) << "the fail shot played after the win";
    ASSERT_TRUE(PlayUntil([this] { return Loaded("Levelcomplete"); }, 3));
    Seconds(3);
    EXPECT_FALSE(Loaded("LevelFail"));
}

TEST_F(LevelEndings, AFailingLevelIgnoresTheDestination) {
    Load("Level2");
    ASSERT_TRUE(game::GameManagerScript::ClaimEnding(game::GameManagerScript::Ending::Failed));
    GameObject* dest = Destination();
    ASSERT_NE(dest, nullptr);
    ASSERT_NO_FATAL_FAILURE(WalkInto(dest));
    Seconds(3);
    EXPECT_FALSE(Loaded("Levelcomplete"));
}

TEST_F(LevelEndings, TheLevel1HelpChainRunsOnceHoweverOftenTheTaskListIsReopened) {
    Load("Level1");
    int startingHelps = 0;
    bool wasOpen = false;
    auto* ui = GameObject::Find("Canvas")->GetComponent<game::UiManager>();
    for (int i = 0; i < 60 * 12; ++i) {
        const bool open = Active("/Canvas/StartingHelp");
        if (open && !wasOpen) ++startingHelps;
        wasOpen = open;
        if (i == 60 * 6 || i == 60 * 9) ui->ButtonActions("ShowTask");  // the task list again, twice
        Step();
    }
    EXPECT_EQ(startingHelps, 1);
}

// Each way a popup opens over the level holds the pause panel back while it is open.
TEST_F(LevelEndings, EveryPopupHoldsThePausePanelBack) {
    Load("Level2");
    Seconds(0.1f);
    ASSERT_TRUE(PlayUntil([] { return Active("/Canvas/TaskBtnHelp"); }, 5)) << "the task-button help of Level2";
    ASSERT_TRUE(PlayUntil([] { return PlayerPrefs::GetInt("CanShowPause") == 1; }, 2));
    auto* contacts = player->GetComponent<game::PlayerContacts>();
    player->TaskObj1 = &GameObject::Find("/Canvas")->transform().Find("TaskCard1")->gameObject();
    struct Opener {
        const char* name;
        const char* popup;
        std::function<void()> open;
    };
    const Opener openers[] = {
        {"the task list button", "/Canvas/TaskPopup",
         [] { GameObject::Find("Canvas")->GetComponent<game::UiManager>()->ButtonActions("ShowTask"); }},
        {"a task trigger of the player", "/Canvas/TaskCard1", [contacts] { contacts->ShowTask(); }},
        {"the first-task popup", "/Canvas/FirstTaskPopup",
         [] { game::GameManagerScript::Find()->CallFirstTaskCompleteLevel1(); }},
    };
    for (const Opener& o : openers) {
        o.open();
        EXPECT_EQ(PlayerPrefs::GetInt("CanShowPause"), 0) << o.name << ": at once, before the back key is read again";
        // Closed through its own button once it offers one; the gate opens again 0.2 s later.
        EXPECT_TRUE(PlayUntil([&] { return !Active(o.popup) && PlayerPrefs::GetInt("CanShowPause") == 1; }, 3))
            << o.name;
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << o.name;
    }
}

}  // namespace
