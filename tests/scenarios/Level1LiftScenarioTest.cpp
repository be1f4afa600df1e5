// Level1 as shipped, for lifting and throwing: the yellow car by the kerb ahead of the start is lifted and
// thrown with the HUD buttons at the two guards standing beyond it, who go down, and the car's armed explosion
// goes off with flash, smoke, debris and a camera shake; played as a destruction level, the same car thrown at a
// parked car is wrecked and blows up. The shuttling car of the side street stops before its road block "pCube1"
// and drives on when the block is gone.
#include "tests/EngineFixture.h"
#include "tests/scenarios/LevelPopups.h"
#include "tests/scenarios/GameModules.h"

#include "engine/anim/Animator.h"
#include "engine/data/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/cameras/SmoothFollow.h"
#include "gameplay/effects/CameraShaker.h"
#include "gameplay/enemies/EnemyController.h"
#include "gameplay/hud/UiManager.h"
#include "gameplay/missions/MoveChar.h"
#include "gameplay/missions/VehicleDamageCount.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerKeys.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using game::PlayerKeys;

namespace {

class Level1Lift : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
        std::string error;
        ASSERT_TRUE(engine::LoadContent(error)) << error;
        PlayerPrefs::SetInt("SelectedChar", 1);
        ASSERT_TRUE(eng().LoadSceneNow("Level1"));
        bt_test::SkipLevelPopups();
        Frames(2);
        player = GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        pc = player->GetComponent<game::PlayerController>();
        hud = engine::FindObjectOfType<game::UiManager>();
        ASSERT_NE(hud, nullptr);
    }
    static GameObject* Guard(int n) { return GameObject::Find(fmt::format("/Guards/Guard{}/Enemy", n)); }

    GameObject* player = nullptr;
    game::PlayerController* pc = nullptr;
    game::UiManager* hud = nullptr;
};

TEST_F(Level1Lift, TheCarAheadIsLiftedAndThrownAtTheGuardsAndBlowsUp) {
    GameObject* car = GameObject::Find("/Liftables/LiftCar");
    ASSERT_NE(car, nullptr);
    // Step up to the car.
    player->transform().SetPosition({-2.6f, 0.05f, -14.4f});
    Seconds(0.3f);
    ASSERT_EQ(PlayerPrefs::GetInt(PlayerKeys::CanLift), 1);
    EXPECT_TRUE(GameObject::Find("/Canvas/HUD/LiftUp") != nullptr);  // the lift button shows

    hud->ButtonActions("LiftUp");
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerKeys::LiftAch), 1);
    Seconds(1.6f);
    EXPECT_EQ(pc->TempForStoringLiftedObj.get(), car);
    EXPECT_GT(car->transform().position().y, 2.0f);  // over the head
    EXPECT_FLOAT_EQ(GameObject::Find("Main Camera")->GetComponent<game::SmoothFollow>()->distance, 4);
    EXPECT_TRUE(GameObject::Find("/Canvas/HUD/Throw") != nullptr);  // and the throw button

    const float guardHealth[] = {Guard(1)->GetComponent<game::EnemyController>()->HealthOfTheEnemy,
                                 Guard(2)->GetComponent<game::EnemyController>()->HealthOfTheEnemy};
    const float health = pc->HealthOfThePlayer;
    hud->ButtonActions("Throw");
    EXPECT_FLOAT_EQ(pc->HealthOfThePlayer, health - 5);
    Seconds(1.15f);
    EXPECT_EQ(car->transform().parent(), nullptr);
    EXPECT_GT(car->GetComponent<engine::Rigidbody>()->velocity().z, 15);

    Seconds(1.0f);
    int felled = 0;
    for (int n = 1; n <= 2; ++n) {
        auto* guard = Guard(n)->GetComponent<game::EnemyController>();
        felled += guard->HealthOfTheEnemy <= guardHealth[n - 1] - 100 + 0.01f;
    }
    EXPECT_GE(felled, 1);
    // The armed explosion went off on the first impact: fireball, flash and smoke under the effects container,
    // debris under its own, and the camera shook.
    EXPECT_TRUE(car->transform().Find("Explosion1")->gameObject().activeSelf());
    GameObject* effects = GameObject::Find("_EffectsContainer");
    ASSERT_NE(effects, nullptr);
    EXPECT_GE(effects->transform().childCount(), 1);
    EXPECT_NE(GameObject::Find("ExplosionSmoke(Clone)"), nullptr);
    GameObject* shrapnel = GameObject::Find("_ShrapnelContainer");
    ASSERT_NE(shrapnel, nullptr);
    EXPECT_GE(shrapnel->transform().childCount(), 6);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerKeys::LiftedTheObject), 0);
}

// Level1 played as a destruction level (as the destruction levels of the campaign set it): the car is carried
// across the street and thrown with the HUD buttons at a parked car, which is shoved aside; the throw pays the
// throw award and uses up the thrown car's damage counter, so the car is counted as wrecked and 3.5 s later
// blows up for good, leaving its burnt wreck behind. Enemies asking for the throw meanwhile change nothing.
TEST_F(Level1Lift, AsADestructionLevelAThrownCarShovesAParkedCarIsWreckedAndBlowsUp) {
    GameObject* car = GameObject::Find("/Liftables/LiftCar");
    GameObject* parked = GameObject::Find("/Town/ParkedCars/Car9");
    ASSERT_NE(car, nullptr);
    ASSERT_NE(parked, nullptr);
    pc->IsDestructionLevel = true;
    PlayerPrefs::SetInt(PlayerKeys::CountForCarsDamaged, 0);
    player->transform().SetPosition({-2.6f, 0.05f, -14.4f});
    Seconds(0.3f);
    hud->ButtonActions("LiftUp");
    Seconds(1.6f);
    ASSERT_EQ(pc->TempForStoringLiftedObj.get(), car);

    // Carried across to the right-hand lane, seventeen metres short of the parked car.
    player->transform().SetPosition({3.4f, 0.05f, 4});
    player->transform().SetRotation(engine::Quaternion::identity());
    Seconds(0.2f);
    const Vector3 parkedAt = parked->transform().position();
    hud->ButtonActions("Throw");
    for (int i = 0; i < 30; ++i) {  // as an enemy next to the player would, every frame
        pc->ThrowFunction();
        Frames(1);
    }
    EXPECT_EQ(pc->CountForDestrruction, 100);  // one throw award
    EXPECT_EQ(car->GetComponent<game::VehicleDamageCount>()->DamageCount, 0);
    Seconds(2.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerKeys::CountForCarsDamaged), 1);
    EXPECT_GT(Vector3::Distance(parked->transform().position(), parkedAt), 0.5f) << "the parked car was not hit";
    EXPECT_TRUE(car->activeSelf());

    Seconds(2.0f);  // 3.5 s after the wreck was counted
    EXPECT_FALSE(car->activeSelf());
    GameObject* blast = GameObject::Find("WreckExplosion");
    ASSERT_NE(blast, nullptr);
    EXPECT_TRUE(blast->activeInHierarchy());
    EXPECT_EQ(blast->transform().parent(), nullptr);
    EXPECT_NE(GameObject::Find("CarWreck(Clone)"), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerKeys::CountForCarsDamaged), 1);  // counted once
    EXPECT_EQ(pc->CountForDestrruction, 100);
}

TEST_F(Level1Lift, TheShuttleStopsBeforeItsRoadBlockAndDrivesOnWhenItIsGone) {
    GameObject* shuttle = GameObject::Find("/Shuttle/ShuttleCar");
    ASSERT_NE(shuttle, nullptr);
    auto* mover = shuttle->GetComponent<game::MoveChar>();
    ASSERT_NE(mover, nullptr);
    GameObject* block = GameObject::Find("/Shuttle/pCube1");
    ASSERT_NE(block, nullptr);
    Seconds(12);  // 60 units of road at 6 a second would take it past the block
    EXPECT_FALSE(mover->CanMove);
    const float stopped = shuttle->transform().position().z;
    EXPECT_LT(stopped, block->transform().position().z - 5);
    EXPECT_GT(stopped, block->transform().position().z - 12);
    Seconds(1);
    EXPECT_NEAR(shuttle->transform().position().z, stopped, 0.01f);
    EXPECT_NEAR(shuttle->transform().position().y, 0.02f, 0.08f);  // on the road, where it started

    block->SetActive(false);
    Seconds(1);
    EXPECT_TRUE(mover->CanMove);
    EXPECT_GT(shuttle->transform().position().z, stopped + 4);
}

}  // namespace
