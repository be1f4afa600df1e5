// Level1 as shipped, fought through the real engine: the first wake zone sends its thugs at the player, they
// strike through their hit boxes and the player's punches land through the player's, all by physics contacts;
// a health box heals. Nothing is called directly.
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"

#include "engine/data/Content.h"
#include "gameplay/enemies/EnemyController.h"
#include "gameplay/input/NewTouch.h"
#include "gameplay/player/PlayerController.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

namespace {

class Level1Fight : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
        std::string error;
        ASSERT_TRUE(engine::LoadContent(error)) << error;
        PlayerPrefs::SetInt("SelectedChar", 1);
        ASSERT_TRUE(eng().LoadSceneNow("Level1"));
        Frames(2);
        player = game::PlayerController::Instance().get();
        ASSERT_NE(player, nullptr);
    }
    game::EnemyController* Thug(const char* name) {
        GameObject* go = GameObject::Find(std::string("/Enemies/Group1/") + name);
        return go ? go->GetComponent<game::EnemyController>() : nullptr;
    }
    game::PlayerController* player = nullptr;
};

}  // namespace

TEST_F(Level1Fight, TheFirstZoneWakesItsThugsAndTheFightGoesBothWays) {
    EXPECT_EQ(GameObject::Find("/Enemies/Group1/Thug1"), nullptr);  // asleep behind the zone
    // Walk up the street through the zone and wait for what comes.
    game::NewTouch::InputVector() = Vector3(0, 0, 1);
    Seconds(2.5f);
    game::NewTouch::InputVector() = Vector3::zero();
    game::EnemyController* thug = Thug("Thug1");
    ASSERT_NE(thug, nullptr) << "the zone did not wake its enemies";
    EXPECT_TRUE(thug->PlayerWithInRange);
    const float startHealth = thug->HealthOfTheEnemy;
    bool hurt = false;
    // An attacking player holds the enemies' close-range decision back, so first stand still and take it.
    player->HealthOfThePlayer = 100;
    for (int i = 0; i < 60 * 12 && !hurt; ++i) {
        Frames(1);
        hurt = player->HealthOfThePlayer < 100.0f;
    }
    EXPECT_TRUE(hurt) << "no enemy strike reached the player";
    bool landed = false;
    for (int i = 0; i < 60 * 12 && !landed; ++i) {
        if (i % 20 == 0) player->PunchFunction();
        player->HealthOfThePlayer = 100;  // stay alive for the test
        Frames(1);
        game::EnemyController* a = Thug("Thug1");
        game::EnemyController* b = Thug("Thug2");
        landed = (a && a->HealthOfTheEnemy < startHealth) || (b && b->HealthOfTheEnemy < startHealth) ||
                 game::EnemyController::NoOfEnemiesDead() > 0;
    }
    EXPECT_TRUE(landed) << "no punch of the player reached an enemy";
}

TEST_F(Level1Fight, AHealthBoxHealsWhenWalkedInto) {
    GameObject* box = GameObject::Find("/Pickups/HealthBox1");
    ASSERT_NE(box, nullptr);
    GameObject* me = &player->gameObject();
    GameObject::Find("Enemies")->SetActive(false);
    player->HealthOfThePlayer = 40;
    me->transform().SetPosition(box->transform().position() + Vector3(0, 0.05f, -2));
    game::NewTouch::InputVector() = Vector3(0, 0, 1);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(player->HealthOfThePlayer, 70);
    EXPECT_EQ(PlayerPrefs::GetInt("NoOfHealthBoxexCollected"), 1);
    EXPECT_EQ(GameObject::Find("/Pickups/HealthBox1"), nullptr);
}
