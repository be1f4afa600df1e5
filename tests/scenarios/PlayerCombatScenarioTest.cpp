// Punch and kick combos, the shared attack cool-down, the leg hit boxes, the super power's timeline and the
// weapon swing sound, driven through the real controller templates of the characters.
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"
#include "tests/scenarios/LevelRig.h"

#include "engine/audio/AudioClip.h"
#include "engine/data/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Input.h"
#include "gameplay/audio/SoundController.h"

#include <memory>

using engine::PlayerPrefs;

namespace {

class PlayerCombatScenario : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
    }
    // Character `n` awake and standing in "Grounded" for over a second, so the first press walks the combo on.
    game::PlayerController* Ready(int n) {
        PlayerPrefs::SetInt("SelectedChar", n);
        rig = std::make_unique<bt_test::LevelRig>();
        rig->Wake();
        Seconds(1.2f);
        anim = rig->Char(n).animator;
        return rig->Char(n).player;
    }
    // The state the last cross-fade went to (the current state while no fade runs).
    // A sound controller with the weapon swing clip on its effects source.
    static void MakeSound() {
        auto* soundGo = engine::GameObject::Create("SoundController");
        soundGo->SetActive(false);
        soundGo->AddComponent<engine::AudioSource>()->playOnAwake = false;
        soundGo->AddComponent<engine::AudioSource>()->playOnAwake = false;
        soundGo->AddComponent<game::SoundController>()->WeaponSwing =
            engine::Resources::Load<engine::AudioClip>("WeaponSwing");
        soundGo->SetActive(true);
    }
    static size_t swings() { return engine::AudioSystem::Get().recorder()->PlaysOf("WeaponSwing").size(); }
    std::string Target() const {
        return anim->IsInTransition(0) ? anim->GetNextAnimatorStateInfo(0).name
                                       : anim->GetCurrentAnimatorStateInfo(0).name;
    }

    std::unique_ptr<bt_test::LevelRig> rig;
    engine::Animator* anim = nullptr;
};

TEST_F(PlayerCombatScenario, PunchesAfterTheHalfWalkThroughTheComboAndWrap) {
    auto* p = Ready(1);
    std::vector<std::string> got;
    for (int i = 0; i < 6; ++i) {
        p->PunchFunction();
        got.push_back(Target());
        Seconds(0.35f);  // past the cool-down and past the half of the punch, before its end
    }
    EXPECT_EQ(got, (std::vector<std::string>{"Punch1", "Punch2", "Punch3", "Punch4", "Punch5", "Punch1"}));
}

TEST_F(PlayerCombatScenario, KicksWalkThroughThreeAndWrap) {
    auto* p = Ready(2);
    std::vector<std::string> got;
    for (int i = 0; i < 4; ++i) {
        p->KickFunction();
        got.push_back(Target());
        Seconds(1.15f);  // past the 1.1 s cool-down, past the half of the kick and before it ends
    }
    EXPECT_EQ(got, (std::vector<std::string>{"Kick1", "Kick2", "Kick3", "Kick1"}));
}

TEST_F(PlayerCombatScenario, CoolDownIgnoresAPressAfterPointOneAndAcceptsOneAfterPointTwoFive) {
    auto* p = Ready(1);
    p->PunchFunction();
    ASSERT_FALSE(p->CanClickKick);
    Seconds(0.1f);
    p->PunchFunction();
    EXPECT_EQ(p->PunchingValue, 1);
    EXPECT_FALSE(p->CanClickKick);
    Seconds(0.12f);
    EXPECT_TRUE(p->CanClickKick);
    p->PunchFunction();  // at 0.22 s: accepted, and being in the first half of Punch1 it repeats Punch1
    EXPECT_FALSE(p->CanClickKick);
    EXPECT_EQ(p->PunchingValue, 1);
    EXPECT_EQ(Target(), "Punch1");
}

TEST_F(PlayerCombatScenario, KickBlocksEveryAttackForOnePointOneSecondsWithTheLegBoxesOn) {
    auto* p = Ready(3);
    PlayerPrefs::SetInt("TempForSuperPowerPopup", 1);  // a full meter must not pause the game here
    PlayerPrefs::SetInt("PunchValue", 0);
    p->KickFunction();
    EXPECT_TRUE(rig->Char(3).rightLeg->enabled());
    EXPECT_TRUE(rig->Char(3).leftLeg->enabled());
    Seconds(1.0f);
    p->PunchFunction();
    PlayerPrefs::SetInt("PunchValue", 100);
    p->SuperPowerFunction();
    EXPECT_EQ(p->PunchingValue, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("PunchValue"), 100);
    EXPECT_TRUE(rig->Char(3).rightLeg->enabled());
    Seconds(0.15f);
    EXPECT_TRUE(p->CanClickKick);
    EXPECT_FALSE(rig->Char(3).rightLeg->enabled());
    EXPECT_FALSE(rig->Char(3).leftLeg->enabled());
}

TEST_F(PlayerCombatScenario, EnemyAttackBurstBlocksAllThreeAttacks) {
    auto* p = Ready(1);
    PlayerPrefs::SetInt("CanAttack", 1);
    PlayerPrefs::SetInt("PunchValue", 100);
    p->PunchFunction();
    p->KickFunction();
    p->SuperPowerFunction();
    EXPECT_TRUE(p->CanClickKick);
    EXPECT_EQ(Target(), "Grounded");
    EXPECT_EQ(PlayerPrefs::GetInt("PunchValue"), 100);
    EXPECT_FALSE(rig->Char(1).rightLeg->enabled());
}

TEST_F(PlayerCombatScenario, PressInTheFirstHalfWithTheCounterAtZeroNamesNoStateAndChangesNothing) {
    PlayerPrefs::SetInt("SelectedChar", 1);
    rig = std::make_unique<bt_test::LevelRig>();
    rig->Wake();
    Frames(2);  // "Grounded" has barely begun
    anim = rig->Char(1).animator;
    log.Clear();
    rig->Char(1).player->PunchFunction();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(Target(), "Grounded");
    EXPECT_EQ(rig->Char(1).player->PunchingValue, 0);
}

TEST_F(PlayerCombatScenario, SuperPowerRunsItsTimelineAndEmptiesTheMeter) {
    auto* p = Ready(5);
    PlayerPrefs::SetInt("PunchValue", 99);
    p->SuperPowerFunction();
    EXPECT_EQ(Target(), "Grounded");  // 99 is not enough
    EXPECT_TRUE(p->CanClickKick);

    engine::Debug::SetVerbose(true);
    p->transform().SetPosition(engine::Vector3(3, 0, -4));
    PlayerPrefs::SetInt("PunchValue", 100);
    PlayerPrefs::SetInt("NormalFall", 0);
    p->SuperPowerFunction();
    engine::Debug::SetVerbose(false);
    EXPECT_TRUE(log.Contains("SuperPunchBTnPressed"));
    EXPECT_EQ(Target(), "SuperPower");
    EXPECT_EQ(PlayerPrefs::GetInt("PunchValue"), 0);

    engine::GameObject* effect = p->SuperPowerEffect.get();
    Seconds(0.3f);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(engine::GameObject::Find("CraterMobile(Clone)"), nullptr);
    Seconds(0.1f);  // 0.4 s
    EXPECT_TRUE(effect->activeSelf());
    Seconds(0.15f);  // 0.55 s: the crater, at the player's x and z, 0.46 up
    engine::GameObject* crater = engine::GameObject::Find("CraterMobile(Clone)");
    ASSERT_NE(crater, nullptr);
    EXPECT_NEAR(crater->transform().position().x, 3, 1e-4f);
    EXPECT_NEAR(crater->transform().position().y, 0.46f, 1e-4f);
    EXPECT_NEAR(crater->transform().position().z, -4, 1e-4f);
    EXPECT_NEAR(crater->transform().eulerAngles().x, 90, 1e-2f);
    Seconds(0.3f);  // 0.85 s: the cool-down is over
    EXPECT_TRUE(p->CanClickKick);
    Seconds(0.8f);  // 1.65 s: the effect is hidden again
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("NormalFall"), 0);
    Seconds(0.9f);  // 2.55 s
    EXPECT_EQ(PlayerPrefs::GetInt("NormalFall"), 1);
    // The meter charges again from the next frame step.
    EXPECT_GT(PlayerPrefs::GetInt("PunchValue"), 0);
}

TEST_F(PlayerCombatScenario, AttackingFlagFollowsTheAnimatorState) {
    auto* p = Ready(6);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerAttacking"), 0);
    p->PunchFunction();
    Seconds(0.2f);  // the cross-fade into the punch is over
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerAttacking"), 1);
    Seconds(1.0f);  // back in "Grounded"
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerAttacking"), 0);
}

TEST_F(PlayerCombatScenario, WeaponSwingSoundsOnlyForACharacterHoldingAWeapon) {
    PlayerPrefs::SetInt("SoundBool", 1);
    MakeSound();

    PlayerPrefs::SetInt("Player4SelectedWeaponNo", 0);
    auto* p = Ready(4);
    p->PunchFunction();
    Seconds(0.3f);
    EXPECT_EQ(swings(), 0u);
    PlayerPrefs::SetInt("Player4SelectedWeaponNo", 2);
    p->PunchFunction();
    Seconds(0.1f);
    p->PunchFunction();  // refused by the cool-down: no sound either
    Seconds(0.2f);
    p->PunchFunction();
    EXPECT_EQ(swings(), 2u);
}

// The desktop's Z and X are the HUD's punch and kick: a key pressed again inside the cool-down used to restart
// the cross-fade, so mashing it never left the stand, and a key kick that left the leg hit boxes off never
// landed.
TEST_F(PlayerCombatScenario, DeveloperKeysAttackAsTheButtonsDo) {
    using engine::Input;
    using engine::InputEvent;
    using engine::KeyCode;
    PlayerPrefs::SetInt("SoundBool", 1);
    PlayerPrefs::SetInt("Player1SelectedWeaponNo", 3);
    MakeSound();
    auto* p = Ready(1);
    auto tap = [&](KeyCode k) {
        Input::Feed(InputEvent::KeyChange(k, true));
        Input::Feed(InputEvent::KeyChange(k, false));
        Frames(1);  // down in this frame, up in the next
    };
    tap(KeyCode::Z);
    EXPECT_EQ(Target(), "Punch1");
    EXPECT_FALSE(p->CanClickKick);  // the punch's cool-down ...
    EXPECT_EQ(swings(), 1u);
    tap(KeyCode::Z);  // ... holds a press 1/60 s later
    EXPECT_EQ(swings(), 1u);
    Seconds(0.3f);
    tap(KeyCode::Z);
    EXPECT_EQ(Target(), "Punch2");
    EXPECT_EQ(swings(), 2u);

    Seconds(1.5f);
    tap(KeyCode::X);
    EXPECT_EQ(Target(), "Kick1");
    EXPECT_FALSE(p->CanClickKick);
    EXPECT_TRUE(rig->Char(1).rightLeg->enabled());
    EXPECT_TRUE(rig->Char(1).leftLeg->enabled());
    Seconds(1.2f);
    EXPECT_FALSE(rig->Char(1).rightLeg->enabled());

    // An enemy's attack burst blocks the keys too.
    Seconds(1.5f);
    PlayerPrefs::SetInt("CanAttack", 1);
    tap(KeyCode::Z);
    EXPECT_EQ(Target(), "Grounded");
}

}  // namespace
