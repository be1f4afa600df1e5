// Level1 as shipped, fought through the real engine: the first wake zone sends its thugs at the player, they
// strike through their hit boxes and the player's punches and kicks land through the player's, all by physics
// contacts; a health box heals, fallen bodies and parked cars stay out of the way, the zones span the street.
// Nothing of the fight is called directly.
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"
#include "tests/scenarios/LevelPopups.h"

#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/enemies/EnemyController.h"
#include "gameplay/enemies/EnemyZones.h"
#include "gameplay/input/NewTouch.h"
#include "gameplay/player/PlayerController.h"

#include <cmath>
#include <vector>

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using engine::Vector3;

namespace {

class Level1Fight : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
        std::string error;
        ASSERT_TRUE(engine::LoadContent(error)) << error;
    }
    void Load(int character = 1) {
        PlayerPrefs::SetInt("SelectedChar", character);
        ASSERT_TRUE(eng().LoadSceneNow("Level1"));
        bt_test::SkipLevelPopups();
        Frames(2);
        player = game::PlayerController::Instance().get();
        ASSERT_NE(player, nullptr);
    }
    game::EnemyController* Thug(const char* name) {
        GameObject* go = GameObject::Find(std::string("/Enemies/Group1/") + name);
        return go ? go->GetComponent<game::EnemyController>() : nullptr;
    }
    // Walks up the street through the first zone; its two thugs wake and come.
    void WakeTheFirstThugs() {
        game::NewTouch::InputVector() = Vector3(0, 0, 1);
        for (int i = 0; i < 60 * 4 && !Thug("Thug1"); ++i) Frames(1);
        Seconds(0.3f);
        game::NewTouch::InputVector() = Vector3::zero();
        ASSERT_NE(Thug("Thug1"), nullptr) << "the zone did not wake its enemies";
        ASSERT_NE(Thug("Thug2"), nullptr);
    }

    // The health of both thugs of the first group, watched frame by frame while the player fights them: every
    // drop of a thug's health is one landed hit.
    struct Watch {
        Ref<game::EnemyController> thug;
        float last = 0;
        int landed = 0;
        int landedWhenDead = -1;
        std::vector<float> drops;
    };
    std::vector<Watch> WatchThugs() {
        std::vector<Watch> w;
        for (const char* n : {"Thug1", "Thug2"}) {
            game::EnemyController* t = Thug(n);
            Watch one;
            one.thug = t;
            one.last = t->HealthOfTheEnemy;
            w.push_back(one);
        }
        return w;
    }
    static void Look(std::vector<Watch>& watches) {
        for (Watch& w : watches) {
            if (!w.thug || w.landedWhenDead >= 0) continue;
            const float h = w.thug->HealthOfTheEnemy;
            if (h < w.last) {
                w.drops.push_back(w.last - h);
                ++w.landed;
                w.last = h;
            }
            if (h <= 0) w.landedWhenDead = w.landed;
        }
    }
    static bool AnyDead(const std::vector<Watch>& watches) {
        for (const Watch& w : watches)
            if (w.landedWhenDead >= 0) return true;
        return false;
    }
    game::PlayerController* player = nullptr;
};

}  // namespace

TEST_F(Level1Fight, TheFirstZoneWakesItsThugsAndTheFightGoesBothWays) {
    Load();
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
    Load();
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

// One swing hits one enemy once, however many of its colliders (capsule, six hit boxes) the hands meet: a thug
// of health H takes ceil(H / stamina) landed punches of the character, each costing exactly its stamina.
class Level1Punches : public Level1Fight, public ::testing::WithParamInterface<int> {};

TEST_P(Level1Punches, AThugDiesAfterAsManyLandedPunchesAsItsHealthOverTheStamina) {
    Load(GetParam());
    ASSERT_NO_FATAL_FAILURE(WakeTheFirstThugs());
    std::vector<Watch> thugs = WatchThugs();
    const float health = thugs[0].last;
    const float stamina = player->StaminaOfThePlayer;
    // A press every 0.35 s: past the cool-down, and past the middle of each punch, so the combo walks on.
    for (int i = 0; i < 60 * 40 && !AnyDead(thugs); ++i) {
        if (i % 21 == 0) player->PunchFunction();
        player->HealthOfThePlayer = 100;  // stay alive for the test
        Frames(1);
        Look(thugs);
    }
    ASSERT_TRUE(AnyDead(thugs)) << "no thug died in 40 s of punching";
    for (const Watch& w : thugs) {
        for (float d : w.drops) EXPECT_FLOAT_EQ(d, stamina) << "a punch landed more than once";
        if (w.landedWhenDead >= 0) {
            EXPECT_EQ(w.landedWhenDead, static_cast<int>(std::ceil(health / stamina)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, Level1Punches, ::testing::Values(1, 4, 7),
                         [](const auto& info) { return "Character" + std::to_string(info.param); });

// A kick lands as reliably as a punch, walking or standing, by the HUD button and by the keyboard's X, and it
// too costs one stamina per swing.
struct KickCase {
    const char* name;
    bool walking;
    bool key;
};

class Level1Kicks : public Level1Fight, public ::testing::WithParamInterface<KickCase> {};

TEST_P(Level1Kicks, KicksKillAThugWalkingOrStanding) {
    const KickCase& c = GetParam();
    Load();
    ASSERT_NO_FATAL_FAILURE(WakeTheFirstThugs());
    std::vector<Watch> thugs = WatchThugs();
    const float stamina = player->StaminaOfThePlayer;
    game::NewTouch::InputVector() = c.walking ? Vector3(0, 0, 1) : Vector3::zero();
    // Kick every 0.1 s (the presses inside the cool-down do nothing).
    for (int i = 0; i < 60 * 40 && !AnyDead(thugs); ++i) {
        if (i % 6 == 0) {
            if (c.key)
                engine::Input::Feed(engine::InputEvent::KeyChange(engine::KeyCode::X, true));
            else
                player->KickFunction();
        }
        if (c.key && i % 6 == 1) engine::Input::Feed(engine::InputEvent::KeyChange(engine::KeyCode::X, false));
        player->HealthOfThePlayer = 100;
        Frames(1);
        Look(thugs);
    }
    game::NewTouch::InputVector() = Vector3::zero();
    EXPECT_TRUE(AnyDead(thugs)) << "no thug died in 40 s of kicking";
    for (const Watch& w : thugs)
        for (float d : w.drops) EXPECT_FLOAT_EQ(d, stamina) << "a kick landed more than once";
}

INSTANTIATE_TEST_SUITE_P(Ways, Level1Kicks,
                         ::testing::Values(KickCase{"ButtonStanding", false, false},
                                           KickCase{"ButtonWalking", true, false},
                                           KickCase{"KeyStanding", false, true},
                                           KickCase{"KeyWalking", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level1Fight, ThePlayerWalksPastTwoDeadBodies) {
    Load();
    ASSERT_NO_FATAL_FAILURE(WakeTheFirstThugs());
    GameObject* me = &player->gameObject();
    std::vector<Ref<GameObject>> bodies{&Thug("Thug1")->gameObject(), &Thug("Thug2")->gameObject()};
    Thug("Thug1")->HealthOfTheEnemy = 0;
    Thug("Thug2")->HealthOfTheEnemy = 0;
    Seconds(2.5f);  // fallen, and their controllers gone
    ASSERT_EQ(game::EnemyController::NoOfEnemiesDead(), 2);
    // Both bodies lie across the street just ahead.
    const Vector3 start = me->transform().position();
    me->transform().SetRotation(engine::Quaternion::identity());
    bodies[0]->transform().SetPosition(start + Vector3(0, 0, 1.5f));
    bodies[1]->transform().SetPosition(start + Vector3(0.2f, 0, 3));
    game::NewTouch::InputVector() = Vector3(0, 0, 1);
    Seconds(2.5f);
    game::NewTouch::InputVector() = Vector3::zero();
    EXPECT_GT(me->transform().position().z - start.z, 6.0f) << "the bodies blocked the way";
}

// The zones must reach from wall to wall: the pavements run out to 8.5 m each side of the road's centre line.
class Level1Pavements : public Level1Fight, public ::testing::WithParamInterface<float> {};

TEST_P(Level1Pavements, WalkingUpThePavementWakesTheZone) {
    Load();
    GameObject* me = &player->gameObject();
    me->transform().SetPosition(Vector3(GetParam(), 0.1f, -10));
    me->transform().SetRotation(engine::Quaternion::identity());
    Frames(30);  // the camera settles behind the player
    game::NewTouch::InputVector() = Vector3(0, 0, 1);
    Seconds(2.0f);
    game::NewTouch::InputVector() = Vector3::zero();
    EXPECT_GT(me->transform().position().z, -2.0f) << "the player did not get past the zone";
    ASSERT_NE(Thug("Thug1"), nullptr) << "the zone did not wake its enemies";
    EXPECT_TRUE(Thug("Thug1")->PlayerWithInRange);
}

INSTANTIATE_TEST_SUITE_P(BothSides, Level1Pavements, ::testing::Values(-7.5f, 7.5f),
                         [](const auto& info) { return info.param < 0 ? std::string("Left") : std::string("Right"); });

// Holding forward into a parked car: the car stays where it is and the player stays at it, with the thugs of
// the next zone running in through the car (their agent-driven bodies push whatever they meet), or with a car
// that a blow has set loose.
struct CarCase {
    const char* name;
    bool enemiesComing;
    bool struckLoose;
};

class Level1ParkedCar : public Level1Fight, public ::testing::WithParamInterface<CarCase> {};

TEST_P(Level1ParkedCar, HoldingForwardIntoItNeitherShovesItNorSweepsThePlayerAway) {
    const CarCase& c = GetParam();
    Load();
    GameObject* car = GameObject::Find("/Town/ParkedCars/Car3");
    ASSERT_NE(car, nullptr);
    if (c.struckLoose) car->GetComponent<engine::Rigidbody>()->SetConstraints(engine::RigidbodyConstraints::None);
    GameObject* me = &player->gameObject();
    const Vector3 carAt = car->transform().position();
    me->transform().SetPosition(Vector3(carAt.x, 0.05f, carAt.z - 6));
    me->transform().SetRotation(engine::Quaternion::identity());
    Frames(30);
    if (c.enemiesComing) GameObject::Find("/EnemyZones/Zone2")->GetComponent<game::MakeEnemyActive>()->Activate();
    game::NewTouch::InputVector() = Vector3(0, 0, 1);
    float furthest = -1e9f, worstSlide = 0;
    for (int i = 0; i < 60 * 8; ++i) {
        player->HealthOfThePlayer = 100;
        Frames(1);
        const Vector3 p = me->transform().position();
        furthest = std::max(furthest, p.z);
        worstSlide = std::max({worstSlide, furthest - p.z, std::fabs(p.x - carAt.x)});
    }
    game::NewTouch::InputVector() = Vector3::zero();
    EXPECT_LT(Vector3::Distance(car->transform().position(), carAt), 0.3f) << "the car was shoved";
    EXPECT_LT(worstSlide, 1.0f) << "the player was swept back or sideways";
}

INSTANTIATE_TEST_SUITE_P(Cars, Level1ParkedCar,
                         ::testing::Values(CarCase{"ThugsRunningIn", true, false},
                                           CarCase{"StruckLoose", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every character carries its own super-power effect, hidden until the super power shows it (0.35 s to 1.6 s
// after the press).
class Level1SuperPower : public Level1Fight, public ::testing::WithParamInterface<int> {};

TEST_P(Level1SuperPower, EachCharacterShowsItsEffectDuringTheSuperPower) {
    Load(GetParam());
    ASSERT_TRUE(player->SuperPowerEffect) << "the character has no super-power effect";
    GameObject* effect = player->SuperPowerEffect.get();
    EXPECT_TRUE(effect->transform().IsChildOf(player->transform()));
    EXPECT_FALSE(effect->activeSelf());
    PlayerPrefs::SetInt("PunchValue", 100);
    player->SuperPowerFunction();
    Seconds(0.5f);
    EXPECT_TRUE(effect->activeSelf());
    Seconds(1.3f);
    EXPECT_FALSE(effect->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Characters, Level1SuperPower, ::testing::Range(1, 10),
                         [](const auto& info) { return "Character" + std::to_string(info.param); });
