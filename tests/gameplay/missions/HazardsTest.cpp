// The level triggers and hazards on a small ground built in code: the explosive that lands near the player
// (through physics, on an object named "Road"), the guarded spot of "Level17" (only an enemy's root named
// "Enemy" fires it, once, and the joystick stops at that moment), and the water tank that completes task 2.
#include "tests/EngineFixture.h"
#include "tests/gameplay/enemies/EnemyRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/input/NewTouch.h"
#include "gameplay/missions/GameManagerScript.h"
#include "gameplay/missions/LevelTriggers.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using bt_test::EnemyRig;

namespace {

class Hazards : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rig = std::make_unique<EnemyRig>();
        rig->pc->HealthOfThePlayer = 100;
        SceneManager::RegisterScene("LevelFail", [this] { loaded.push_back("LevelFail"); });
    }
    void TearDown() override {
        rig.reset();
        EngineFixture::TearDown();
    }
    static BoxCollider* Box(const char* name, Vector3 at, Vector3 size, bool trigger = false) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    int FailLoads() const { return static_cast<int>(loaded.size()); }

    std::unique_ptr<EnemyRig> rig;
    std::vector<std::string> loaded;
};

struct BlastCase {
    float x;       // where the explosive lands, metres from the player along the ground
    float health;  // the player's health afterwards
};
class ExplosiveLanding : public Hazards, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(ExplosiveLanding, HurtsOnlyWithinFiveMetresAndExplodesOnce) {
    const float x = GetParam().x;
    Box("Road", {x, 0.05f, 0}, {3, 0.1f, 3});
    auto* drum = Box("Drum", {x, 1.2f, 0}, {0.3f, 0.3f, 0.3f})->gameObject().AddComponent<Rigidbody>();
    auto* blast = GameObject::Create("Blast");
    blast->SetActive(false);
    auto* hazard = drum->gameObject().AddComponent<game::MakeExplosion>();
    hazard->Explosion = blast;
    Frames(90);
    EXPECT_TRUE(blast->activeSelf()) << "no explosion on the road";
    EXPECT_FLOAT_EQ(rig->pc->HealthOfThePlayer, GetParam().health);
    EXPECT_EQ(drum->gameObject().GetComponent<game::MakeExplosion>(), nullptr) << "it can explode again";
    // Bouncing on the road again costs nothing more.
    drum->SetPosition({x, 1.2f, 0});
    Frames(60);
    EXPECT_FLOAT_EQ(rig->pc->HealthOfThePlayer, GetParam().health);
}

// The drum rests 0.15 m above the road's top, so it lands at about x metres from the player's feet.
INSTANTIATE_TEST_SUITE_P(Distances, ExplosiveLanding,
                         ::testing::Values(BlastCase{4.85f, 90}, BlastCase{5.2f, 100}, BlastCase{1.0f, 90}),
                         [](const auto& info) { return "At" + std::to_string(static_cast<int>(info.param.x * 100)) + "cm"; });

TEST_F(Hazards, TheExplosiveIgnoresWhatIsNotNamedRoad) {
    Box("Pavement", {1, 0.05f, 0}, {3, 0.1f, 3});
    auto* drum = Box("Drum", {1, 1.2f, 0}, {0.3f, 0.3f, 0.3f})->gameObject().AddComponent<Rigidbody>();
    auto* hazard = drum->gameObject().AddComponent<game::MakeExplosion>();
    Frames(90);
    EXPECT_EQ(drum->gameObject().GetComponent<game::MakeExplosion>(), hazard);
    EXPECT_FLOAT_EQ(rig->pc->HealthOfThePlayer, 100);
}

TEST_F(Hazards, TheGuardedSpotFailsTheLevelOnceAndOnlyForAnEnemy) {
    auto* spot = Box("GuardedSpot", {10, 1, 10}, {3, 2, 3}, true)->gameObject().AddComponent<game::TriggerCheckForlevel17>();
    auto* hud = GameObject::Create("HUD");
    auto* map = GameObject::Create("Map");
    auto* cam = GameObject::Create("FailCam");
    cam->SetActive(false);
    spot->HudObj = hud;
    spot->MapObj = map;
    spot->Camera = cam;
    // An enemy's hand under a root with another name, and the player, pass.
    auto* thug = GameObject::Create("Thug");
    auto* thugHand = Box("Hand", {}, {0.2f, 0.2f, 0.2f}, true);
    thugHand->transform().SetParent(&thug->transform(), false);
    spot->OnTriggerEnter(*thugHand);
    spot->OnTriggerEnter(*rig->player->GetComponentInChildren<BoxCollider>());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_TRUE(spot->TempBool);
    // An enemy's part under the root "Enemy" fires it: the stick lets go at once.
    game::NewTouch::InputVector() = Vector3(0, 0, 1);
    auto* enemy = GameObject::Create("Enemy");
    auto* leg = Box("Leg", {}, {0.2f, 0.2f, 0.2f}, true);
    leg->transform().SetParent(&enemy->transform(), false);
    spot->OnTriggerEnter(*leg);
    EXPECT_EQ(game::NewTouch::InputVector(), Vector3::zero());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(map->activeSelf());
    EXPECT_TRUE(cam->activeSelf());
    spot->OnTriggerEnter(*leg);
    Frames(60);
    EXPECT_EQ(FailLoads(), 0) << "the fail shot is cut short";
    Frames(70);
    EXPECT_EQ(FailLoads(), 1) << "one fail, 2.05 s later";
}

TEST_F(Hazards, TheWaterTankCompletesTask2AndShowsTheWayHome) {
    auto* gmObj = GameObject::Create("GameManager");
    auto* gm = gmObj->AddComponent<game::GameManagerScript>();
    auto* lock2 = GameObject::Create("Lock2");
    auto* done2 = GameObject::Create("Done2");
    done2->SetActive(false);
    gm->LockObj2 = lock2;
    gm->UnLockObj2 = done2;
    auto* carrier = Box("Hose", {}, {1, 1, 1}, true)->gameObject().AddComponent<game::CheckOnTrigger>();
    auto* home = GameObject::Create("Home");
    home->SetActive(false);
    carrier->HomeObj = home;
    Frames(1);
    carrier->OnTriggerEnter(*Box("Hydrant", {3, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(home->activeSelf());
    carrier->OnTriggerEnter(*Box("WaterTank", {3, 0, 0}, {1, 1, 1}));
    EXPECT_TRUE(home->activeSelf());
    EXPECT_TRUE(done2->activeSelf());
    EXPECT_FALSE(lock2->activeSelf());
}

}  // namespace
