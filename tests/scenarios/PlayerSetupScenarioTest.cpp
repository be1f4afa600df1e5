// Level start: which character wakes, which controller it gets and which items it wears.
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"
#include "tests/scenarios/LevelRig.h"

#include "engine/data/Resources.h"
#include "gameplay/player/PlayerKeys.h"

#include <algorithm>
#include <optional>
#include <string>

using engine::PlayerPrefs;

namespace {

class PlayerSetupScenario : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
    }
};

struct ControllerCase {
    int selected;
    int weaponFlag;
    const char* sceneController;  // what the character's animator holds before the start
    const char* expected;
};

class AssignAnimatorCases : public PlayerSetupScenario, public ::testing::WithParamInterface<ControllerCase> {};

TEST_P(AssignAnimatorCases, SelectedCharacterGetsItsTemplate) {
    const ControllerCase& c = GetParam();
    PlayerPrefs::SetInt("SelectedChar", c.selected);
    PlayerPrefs::SetInt(game::PlayerKeys::IsPlayerSelectedWeapon(c.selected), c.weaponFlag);
    bt_test::LevelRig rig;
    rig.Char(c.selected).animator->SetRuntimeAnimatorController(
        engine::Resources::Load<engine::AnimatorController>(c.sceneController));
    rig.Wake();
    Frames(1);
    ASSERT_TRUE(rig.Char(c.selected).animator->runtimeAnimatorController());
    EXPECT_EQ(rig.Char(c.selected).animator->runtimeAnimatorController()->name(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AssignAnimatorCases,
    ::testing::Values(ControllerCase{3, 1, "Player3Animator", "Player3AnimatorWeapon"},
                      ControllerCase{3, 0, "Player3AnimatorWeapon", "Player3Animator"},
                      // Character 1 takes the weapon template for any non-zero flag ...
                      ControllerCase{1, 2, "Player1Animator", "Player1AnimatorWeapon"},
                      // ... the others only for exactly 1; another value keeps the scene's controller.
                      ControllerCase{2, 2, "Player7Animator", "Player7Animator"},
                      ControllerCase{9, 1, "Player9Animator", "Player9AnimatorWeapon"}),
    [](const ::testing::TestParamInfo<ControllerCase>& i) {
        return "Char" + std::to_string(i.param.selected) + "Flag" + std::to_string(i.param.weaponFlag);
    });

TEST_F(PlayerSetupScenario, OnlyTheSelectedCharacterWakesAndBecomesTheInstance) {
    PlayerPrefs::SetInt("SelectedChar", 6);
    bt_test::LevelRig rig;
    rig.Wake();
    // InstPlayer acts at wake, before the first frame.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(rig.Char(n).root->activeSelf(), n == 6) << n;
    Frames(1);
    EXPECT_EQ(game::PlayerController::Instance().get(), rig.Char(6).player);
    EXPECT_EQ(engine::GameObject::Find("Player"), rig.Char(6).root);

    // The handle goes null with its player, so callers never reach a dead component.
    engine::Destroy(rig.Char(6).root);
    Frames(1);
    EXPECT_FALSE(game::PlayerController::Instance());
}

TEST_F(PlayerSetupScenario, NoSelectionEverMadeWakesTheFirstCharacter) {
    ASSERT_FALSE(PlayerPrefs::HasKey("SelectedChar"));
    bt_test::LevelRig rig;
    rig.Wake();
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(rig.Char(n).root->activeSelf(), n == 1) << n;
}

TEST_F(PlayerSetupScenario, SelectionOutsideOneToNineActivatesNobody) {
    for (int selected : {0, 10, -1}) {
        PlayerPrefs::SetInt("SelectedChar", selected);
        bt_test::LevelRig rig;
        rig.Wake();
        for (int n = 1; n <= 9; ++n) EXPECT_FALSE(rig.Char(n).root->activeSelf()) << selected;
    }
}

TEST_F(PlayerSetupScenario, StartResetsTheSharedKeysButNotHealth) {
    // Every shared key, with what it reads one frame after the player started when it read 7 before. Written
    // out here rather than taken from PlayerKeys::Table(), which is what the start itself writes from.
    struct KeyAfterStart {
        const char* key;
        int value;
    };
    const KeyAfterStart kExpected[] = {
        {"CanAttack", 0},
        {"PlayerAttacking", 0},
        {"LiftedTheObject", 0},
        {"PunchValue", 1},  // reset to 0, and the meter's first charging tick runs at once in the same frame
        {"HaveTheExplosion", 0},
        {"CanShowkey", 0},
        {"TempForKeyPopup", 0},
        {"TempForSuperPowerPopup", 0},
        {"NoOfHealthBoxexCollected", 0},
        // Keys that belong to other scripts keep their value.
        {"CanLift", 7},
        {"TempForLiftingObj", 7},
        {"NormalFall", 7},
        {"JumpHelp", 7},
        {"CallTargetLevel5", 7},
        {"CanShowPause", 7},
        {"NoOfTimeAssistant2LevelPlayed", 7},
        {"NoOfTimeAssistant3LevelPlayed", 7},
        {"NoOfTimeAssistant4LevelPlayed", 7},
        {"NoOfTimeBossLevelPlayed", 7},
        {"CheckingForIntroPopup", 7},
        {"ShowingLiftIcon", 7},
        {"CountForCarsDamaged", 7},
    };
    PlayerPrefs::SetInt("SelectedChar", 2);
    for (const KeyAfterStart& k : kExpected) PlayerPrefs::SetInt(k.key, 7);
    bt_test::LevelRig rig(/*sceneHealth=*/80);
    rig.Wake();
    Frames(1);
    for (const KeyAfterStart& k : kExpected) EXPECT_EQ(PlayerPrefs::GetInt(k.key), k.value) << k.key;
    EXPECT_EQ(rig.Char(2).player->HealthOfThePlayer, 80);
    // The table the tools read lists exactly these keys.
    std::vector<std::string> listed, expected;
    for (const auto& row : game::PlayerKeys::Table()) listed.emplace_back(row.key);
    for (const KeyAfterStart& k : kExpected) expected.emplace_back(k.key);
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

struct ItemCase {
    int weapon, hat, glasses, mask;
    std::optional<int> shownWeapon, shownHat, shownGlasses, shownMask;  // element index expected on
};

class ItemCases : public PlayerSetupScenario, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemCases, EquippedItemsShowAndNothingElse) {
    const ItemCase& c = GetParam();
    PlayerPrefs::SetInt("SelectedChar", 5);
    PlayerPrefs::SetInt("Player5SelectedWeaponNo", c.weapon);
    PlayerPrefs::SetInt("Player5SelectedHatNo", c.hat);
    PlayerPrefs::SetInt("Player5SelectedGlassesNo", c.glasses);
    PlayerPrefs::SetInt("Player5SelectedMaskNo", c.mask);
    // Another character's keys must not leak into character 5.
    PlayerPrefs::SetInt("Player4SelectedHatNo", 1);
    bt_test::LevelRig rig;
    rig.Wake();
    Frames(1);
    auto check = [](const std::vector<engine::Ref<engine::GameObject>>& list, std::optional<int> shown,
                    const char* what) {
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i]->activeSelf(), shown && static_cast<size_t>(*shown) == i) << what << " " << i;
    };
    const auto& p = *rig.Char(5).props;
    check(p.Weapons, c.shownWeapon, "weapon");
    check(p.Hats, c.shownHat, "hat");
    check(p.SunGlasses, c.shownGlasses, "glasses");
    check(p.Masks, c.shownMask, "mask");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ItemCases,
    ::testing::Values(ItemCase{0, 0, 0, 0, {}, {}, {}, {}},
                      ItemCase{0, 2, 0, 0, {}, 1, {}, {}},
                      ItemCase{5, 6, 6, 3, 4, 5, 5, 2},
                      // A number beyond its list shows nothing for that item; the others still show.
                      ItemCase{6, 7, 1, 4, {}, {}, 0, {}}),
    [](const ::testing::TestParamInfo<ItemCase>& i) { return "Case" + std::to_string(i.index); });

}  // namespace
