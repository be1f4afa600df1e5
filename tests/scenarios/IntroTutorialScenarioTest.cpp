// "IntroLevel" as shipped, played by a scripted player: walk, fight the two tutorial enemies, jump at the
// drums, lift, throw, and the final shot before "LevelComplete". The stick, the HUD buttons and the fight go
// through the real components; the lift and the throw are reported through the keys the lift zone and the HUD
// write for them ("ShowingLiftIcon", "LiftedTheObject", "CanLift"), the way the player's lift code sets them.
#include "tests/frontend/ScreenFixture.h"

#include "engine/anim/Animator.h"
#include "gameplay/enemies/EnemyBase.h"
#include "gameplay/enemies/EnemyController.h"
#include "gameplay/hud/IntriLevelColliderChecker.h"
#include "gameplay/hud/IntroHelpManager.h"
#include "gameplay/hud/UiManager.h"
#include "gameplay/input/NewTouch.h"
#include "gameplay/player/PlayerController.h"

#include <functional>
#include <string>

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Time;
using engine::Vector3;

namespace {

class IntroTutorial : public bt_test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The results screen is the front end's; an empty stand-in shows that the level went there.
        StandIns({"LevelComplete"});
        PlayerPrefs::SetInt("SelectedChar", 1);
        ASSERT_TRUE(eng().LoadSceneNow("IntroLevel"));
        Frames(2);
        help = GameObject::Find("IntroHelp")->GetComponent<game::IntroHelpManager>();
        checker = GameObject::Find("IntroChecker")->GetComponent<game::IntriLevelColliderChecker>();
        hud = GameObject::Find("Canvas")->GetComponent<game::UiManager>();
        player = game::PlayerController::Instance().get();
        ASSERT_TRUE(help && checker && hud && player);
    }
    void TearDown() override {
        game::NewTouch::InputVector() = Vector3::zero();
        ScreenFixture::TearDown();
    }
    static int Key(const char* k) { return PlayerPrefs::GetInt(k); }
    // Frames until `done` holds, at most `limit` seconds of frames; true when it did.
    bool Until(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) Frames(1);
        return done();
    }
    Vector3 Me() const { return player->transform().position(); }
    // Turns the player towards `target` and pushes the stick that way.
    void WalkTowards(const Vector3& target) {
        Vector3 d = target - Me();
        d.y = 0;
        game::NewTouch::InputVector() = d.magnitude() > 0.01f ? d.normalized() : Vector3::zero();
    }
    // Fights `enemy` with the HUD's punch until its controller is gone (2 s after its death).
    bool Fight(const engine::Ref<GameObject>& enemy) {
        if (!enemy) return false;
        for (int i = 0; i < 60 * 40; ++i) {
            if (!enemy->GetComponent<game::EnemyBase>()) return true;
            const Vector3 at = enemy->transform().position();
            if (Vector3::Distance(at, Me()) > 1.1f) {
                WalkTowards(at);
            } else {
                game::NewTouch::InputVector() = Vector3::zero();
                Vector3 d = at - Me();
                d.y = 0;
                player->transform().SetRotation(engine::Quaternion::LookRotation(d.normalized()));
                if (i % 15 == 0) hud->ButtonActions("Punch");
            }
            player->HealthOfThePlayer = 100;
            Frames(1);
        }
        return !enemy->GetComponent<game::EnemyBase>();
    }
    // Walks and fights through to the drums' jump popup.
    void PlayToTheJumpPopup() {
        // Walk: the first touch of the stick.
        PlayerPrefs::SetInt("FirstTimeClicked", 1);  // what the stick's first press writes
        game::NewTouch::InputVector() = Vector3(0, 0, 1);
        Frames(2);
        ASSERT_EQ(Key("FirstTimeClicked"), 2);
        ASSERT_FALSE(Shown(help->BlackImg));
        // Fight: the first enemy comes for the player and the fight help follows.
        ASSERT_TRUE(Until([&] { return Key("CanShowPunchHelp") >= 1; }, 20)) << "the first enemy never came close";
        game::NewTouch::InputVector() = Vector3::zero();
        ASSERT_TRUE(Until([&] { return Shown(help->HelpImg2); }, 3));
        EXPECT_TRUE(Shown(help->PunchBtn));
        EXPECT_TRUE(Shown(help->Arrow1));
        EXPECT_TRUE(Shown(help->BlackImg));
        if (auto* e = help->EnemyObj1->GetComponent<game::EnemyController>()) e->HealthOfTheEnemy = 20;
        ASSERT_TRUE(Fight(help->EnemyObj1)) << "the first enemy survived";
        EXPECT_EQ(Key("CanShowPunchHelp"), 4);
        EXPECT_FALSE(Shown(help->HelpImg2));
        ASSERT_TRUE(Until([&] { return Shown(help->EnemyObj); }, 1)) << "the second enemy did not come";
        if (auto* e = help->EnemyObj->GetComponent<game::EnemyController>()) e->HealthOfTheEnemy = 20;
        ASSERT_TRUE(Fight(help->EnemyObj)) << "the second enemy survived";
        Frames(1);
        EXPECT_TRUE(help->DrumsObj->GetComponent<engine::Animator>()->enabled());
        // On to the drums.
        ASSERT_TRUE(Until(
            [&] {
                WalkTowards(help->DrumsObj->transform().position());
                return Key("JumpHelp") == 1;
            },
            20))
            << "the jump popup never opened";
        game::NewTouch::InputVector() = Vector3::zero();
        Frames(1);
    }
    // The jump, then the lift popup that follows it, closed.
    void Jump() {
        EXPECT_TRUE(Shown(checker->JumpPopUp));
        EXPECT_EQ(Time::timeScale(), 0);
        ASSERT_TRUE(Shown(help->JumpImg)) << "the popup waits for a jump button that is not there";
        GameObject::Find("/Canvas/HUD/Jump")->GetComponent<engine::Button>()->Press();
        Frames(1);
        EXPECT_EQ(Key("JumpHelp"), 3);
        EXPECT_FALSE(Shown(checker->JumpPopUp));
        EXPECT_EQ(Time::timeScale(), 1);
        ASSERT_TRUE(Until([&] { return Shown(checker->LiftPopup); }, 2.2f));
        EXPECT_EQ(Time::timeScale(), 0);
        GameObject::Find("/Tutorial/LiftPopup/Frame/LiftClose")->GetComponent<engine::Button>()->Press();
        Frames(1);
        EXPECT_FALSE(Shown(checker->LiftPopup));
        EXPECT_EQ(Time::timeScale(), 1);
    }
    // The car comes into reach and is lifted, as the lift zone and the HUD's "LiftUp" report it.
    void Lift() {
        PlayerPrefs::SetInt("CanLift", 1);
        PlayerPrefs::SetInt("ShowingLiftIcon", 2);
        Frames(2);
        EXPECT_TRUE(Shown(checker->LiftPopup1));
        EXPECT_EQ(Time::timeScale(), 0);
        PlayerPrefs::SetInt("ShowingLiftIcon", 3);
        PlayerPrefs::SetInt("LiftedTheObject", 1);
        PlayerPrefs::SetInt("CanLift", 0);
        Frames(1);
        EXPECT_FALSE(Shown(checker->LiftPopup1));
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(Key("ShowingLiftIcon"), 4);
    }
    // The HUD's "Throw": 4 -> 5, and the hands are free again.
    static void Throw() {
        if (PlayerPrefs::GetInt("ShowingLiftIcon") == 4) PlayerPrefs::SetInt("ShowingLiftIcon", 5);
        PlayerPrefs::SetInt("LiftedTheObject", 0);
    }
    void ExpectTheEnd() {
        ASSERT_TRUE(Until([&] { return Active() == "LevelComplete"; }, 8)) << "the level never ended";
    }

    game::IntroHelpManager* help = nullptr;
    game::IntriLevelColliderChecker* checker = nullptr;
    game::UiManager* hud = nullptr;
    game::PlayerController* player = nullptr;
};

TEST_F(IntroTutorial, StartsWithOnlyTheStickOverTheOverlay) {
    EXPECT_TRUE(Shown(help->BlackImg));
    EXPECT_TRUE(Shown(help->MoveImg));
    EXPECT_TRUE(Shown(help->HelpImg));
    for (auto* go : {&help->LiftImg, &help->ThrowImg, &help->kickBtn, &help->PunchBtn, &help->HealthImg, &help->JumpImg})
        EXPECT_FALSE(Shown(*go)) << (*go)->name();
    for (const char* k : {"CanShowPunchHelp", "FirstTimeClicked", "CanShowCamHelp", "JumpHelp"}) EXPECT_EQ(Key(k), 0) << k;
}

TEST_F(IntroTutorial, AScriptedPlayerCompletesTheTutorial) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheJumpPopup());
    ASSERT_NO_FATAL_FAILURE(Jump());
    ASSERT_NO_FATAL_FAILURE(Lift());
    // The throw popup 2 s after the lift, waiting for the throw.
    ASSERT_TRUE(Until([&] { return Shown(checker->ThrowPopup); }, 2.2f));
    EXPECT_EQ(Time::timeScale(), 0);
    Throw();
    Frames(1);
    EXPECT_FALSE(Shown(checker->ThrowPopup));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Key("ShowingLiftIcon"), 6);
    // 5 s to the final shot, 2 s more to the results.
    Seconds(5.1f);
    EXPECT_EQ(Active(), "IntroLevel");
    // The final camera target turned to face back at the player.
    EXPECT_LT((help->FinalCamObj->transform().localRotation() * Vector3::forward()).z, -0.99f);
    EXPECT_FALSE(Shown(help->MoveImg));
    ExpectTheEnd();
}

TEST_F(IntroTutorial, AThrowBeforeTheThrowPopupStillCompletes) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheJumpPopup());
    ASSERT_NO_FATAL_FAILURE(Jump());
    ASSERT_NO_FATAL_FAILURE(Lift());
    Seconds(1.0f);
    Throw();
    Seconds(1.5f);  // past the moment the throw popup was due
    EXPECT_FALSE(Shown(checker->ThrowPopup));
    EXPECT_EQ(Time::timeScale(), 1);
    ExpectTheEnd();
}

TEST_F(IntroTutorial, TouchingTheDrumsLeavesThemForTheStepsAfter) {
    // The player walks into the drums before anything else.
    GameObject* drums = help->DrumsObj.get();
    player->transform().SetPosition(drums->transform().position() + Vector3(0, 0, -1.2f));
    player->transform().SetRotation(engine::Quaternion::identity());
    game::NewTouch::InputVector() = Vector3(0, 0, 1);
    ASSERT_TRUE(Until([&] { return Key("JumpHelp") == 1; }, 2));
    Seconds(0.5f);
    game::NewTouch::InputVector() = Vector3::zero();
    EXPECT_TRUE(help->DrumsObj) << "the contact destroyed the drums";
    EXPECT_TRUE(checker->DrumObj);
    ASSERT_TRUE(Shown(help->JumpImg));
    ASSERT_NO_FATAL_FAILURE(Jump());
}

}  // namespace
