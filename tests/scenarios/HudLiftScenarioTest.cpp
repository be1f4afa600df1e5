// The HUD's "LiftUp" and "Throw" buttons over the lift rig: they reach the player's lift and throw, keep the
// achievement and tutorial flags, re-arm the near-reach flag a second after a throw, and every throw press costs
// 5 health, also one that throws nothing.
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"
#include "tests/scenarios/LiftRig.h"

#include "gameplay/hud/UiManager.h"
#include "gameplay/player/PlayerKeys.h"

using engine::GameObject;
using engine::PlayerPrefs;
using game::PlayerKeys;

namespace {

// Drives the HUD's button handler with a real player and a car placed in reach, then checks the
// icons, the player's lift state and the stored flags. SetUp builds the car and HUD inside the
// rig's scene load and lets the scene settle, so each test starts with a lift on offer. Presses go
// straight to ButtonActions. Their direct effects are read at once, while icon changes and delayed
// flags need frames or seconds to pass first.
class HudLift : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
        rig.Load("Street", [this] {
            car = bt_test::LiftRig::Car("Car", {0, 0, 2.2f});
            ui = GameObject::Create("HUD")->AddComponent<game::UiManager>();
            ui->LiftObjImg = GameObject::Create("LiftIcon");
            ui->ThrowObjImg = GameObject::Create("ThrowIcon");
        });
        Frames(2);
        Seconds(0.2f);
    }
    static int Key(const char* k) { return PlayerPrefs::GetInt(k); }

    bt_test::LiftRig rig;
    GameObject* car = nullptr;
    game::UiManager* ui = nullptr;
};

TEST_F(HudLift, TheButtonsLiftAndThrowAndTheIconsFollow) {
    EXPECT_TRUE(ui->LiftObjImg->activeSelf());
    ui->ButtonActions("LiftUp");
    EXPECT_EQ(rig.pc->TempForStoringLiftedObj.get(), car);
    EXPECT_EQ(Key(PlayerKeys::LiftAch), 1);
    Frames(1);
    EXPECT_FALSE(ui->LiftObjImg->activeSelf());
    // The throw icon appears about a second after the lift, so 1.1 s is just past that delay.
    Seconds(1.1f);
    EXPECT_TRUE(ui->ThrowObjImg->activeSelf());
    // Read just before the press, so the check measures only what this throw costs.
    const float health = rig.pc->HealthOfThePlayer;
    ui->ButtonActions("Throw");
    EXPECT_FALSE(ui->ThrowObjImg->activeSelf());
    EXPECT_FLOAT_EQ(rig.pc->HealthOfThePlayer, health - 5);
    Seconds(0.5f);
    // The flag is sampled on both sides of the one-second mark: still 1 at 0.5 s, and 0 at 1.1 s.
    EXPECT_EQ(Key(PlayerKeys::TempForLiftingObj), 1);
    Seconds(0.6f);  // a second after the throw
    EXPECT_EQ(Key(PlayerKeys::TempForLiftingObj), 0);
    Seconds(0.2f);
    // A null parent shows that the car no longer hangs on the player after the throw.
    EXPECT_EQ(car->transform().parent(), nullptr);
}

TEST_F(HudLift, EveryThrowPressCostsFiveAlsoWithNothingCarried) {
    const float health = rig.pc->HealthOfThePlayer;
    ui->ButtonActions("Throw");
    ui->ButtonActions("Throw");
    // Two presses at 5 each make 10, though the lift phase stays Free throughout.
    EXPECT_FLOAT_EQ(rig.pc->HealthOfThePlayer, health - 10);
    EXPECT_EQ(rig.pc->liftPhase(), game::PlayerController::LiftPhase::Free);
}

TEST_F(HudLift, TheIntroLiftHelpStepsAndTheAchievementScreenIsScheduled) {
    // The help advances only from the matching step: lifting takes 2 to 3, and throwing takes 4 to
    // 5. The test sets step 4 by hand.
    PlayerPrefs::SetInt(PlayerKeys::ShowingLiftIcon, 2);
    PlayerPrefs::SetInt(PlayerKeys::LiftAch, 0);
    ui->ButtonActions("LiftUp");
    EXPECT_EQ(Key(PlayerKeys::ShowingLiftIcon), 3);
    EXPECT_EQ(Key(PlayerKeys::LiftAch), 1);
    // Asked right after the press, with no frame in between, while the call is still pending.
    EXPECT_TRUE(ui->IsInvoking(&game::UiManager::CheckAch));
    PlayerPrefs::SetInt(PlayerKeys::ShowingLiftIcon, 4);
    Seconds(1.5f);
    ui->ButtonActions("Throw");
    EXPECT_EQ(Key(PlayerKeys::ShowingLiftIcon), 5);
}

TEST_F(HudLift, ALaterLiftLeavesTheAchievementAsItIs) {
    // With the flag already 1, the lift must not schedule the achievement check a second time.
    PlayerPrefs::SetInt(PlayerKeys::LiftAch, 1);
    ui->ButtonActions("LiftUp");
    EXPECT_EQ(Key(PlayerKeys::LiftAch), 1);
    EXPECT_FALSE(ui->IsInvoking(&game::UiManager::CheckAch));
}

}  // namespace
