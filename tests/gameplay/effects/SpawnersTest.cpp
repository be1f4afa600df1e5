// Spawners, projectiles and resource loaders: their timelines, where what they make appears, the wave of six
// enemies (and a shorter list), and a projectile setting a car smoking once.
#include "gameplay/effects/AddForce.h"
#include "gameplay/effects/InstCar.h"
#include "gameplay/effects/InstantiateBullet.h"
#include "gameplay/effects/InstantiateEnemy.h"
#include "gameplay/effects/ResourceLoaders.h"

#include "engine/data/Content.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Lets spawners, loaders and projectiles run on simulated time and counts what they have made at
// chosen moments. Setup registers the game's modules and loads the content, because the loaders
// and the bullet tests need real resources. The tests then step with Seconds or Frames and search
// the engine's object list by exact name, where a spawned copy ends in "(Clone)". Checks sit just
// before or just after a due time, so changing one step shifts the moments of those after it.
class SpawnersTest : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
        std::string error;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // half-loaded content; the message carries the loader's reason.
        ASSERT_TRUE(engine::LoadContent(error)) << error;
    }
    // Walks the live object list, passing over emptied slots and templates, so a template of the
    // same name is not counted. The pointers are plain and hold only until the objects are
    // destroyed.
    static std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> out;
        for (auto& o : engine::Engine::Get().objects())
            if (o && !o->isTemplate() && o->name() == name) out.push_back(o.get());
        return out;
    }
    static int Count(const std::string& name) { return static_cast<int>(Named(name).size()); }
};

TEST_F(SpawnersTest, EnemyWaveWakesSixOfALongListTenSecondsApart) {
    auto* wave = GameObject::Create("Wave")->AddComponent<game::InstantiateEnemy>();
    std::vector<GameObject*> enemies;
    // Eight enemies against a wave of six, so the last two show that the wave stops by itself and
    // not for lack of entries.
    for (int i = 0; i < 8; ++i) {
        enemies.push_back(GameObject::Create(fmt::format("Enemy{}", i)));
        enemies.back()->SetActive(false);
        wave->Enemies.emplace_back(enemies.back());
    }
    auto awake = [&] {
        int n = 0;
        for (auto* e : enemies) n += e->activeSelf();
        return n;
    };
    // Stops 0.1 s before the first waking at 10 s. Each later check then falls at 19.9 s, 29.9 s
    // and so on, just before the next waking: at 19.9 s only the one from 10 s has happened.
    Seconds(9.9f);
    EXPECT_EQ(awake(), 0);
    for (int k = 1; k <= 6; ++k) {
        Seconds(10);
        EXPECT_EQ(awake(), k) << "after " << 10 * k << " s";
    }
    Seconds(30);
    EXPECT_EQ(awake(), 6);
    EXPECT_FALSE(enemies[6]->activeSelf());
    // The repeating call itself must be cancelled, not merely left with nothing to do.
    EXPECT_FALSE(wave->IsInvoking(&game::InstantiateEnemy::InstEnemy));
    // The counter ends one past the six that were woken.
    EXPECT_EQ(wave->Count, 7);
}

TEST_F(SpawnersTest, EnemyWaveOfAShortListWakesThoseThereAreAndStops) {
    auto* wave = GameObject::Create("Wave")->AddComponent<game::InstantiateEnemy>();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    for (GameObject* e : {a, b}) {
        e->SetActive(false);
        wave->Enemies.emplace_back(e);
    }
    wave->Enemies.emplace_back(nullptr);  // an entry that is gone
    Seconds(80);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    // The empty entry is stepped over but still counted: two enemies and one gap make 3.
    EXPECT_EQ(wave->CountForEnemy, 3);
    EXPECT_FALSE(wave->IsInvoking(&game::InstantiateEnemy::InstEnemy));
}

TEST_F(SpawnersTest, CarSpawnerClonesFromWhereTheTemplateCarNowIs) {
    GameObject* car = GameObject::Create("TemplateCar");
    car->transform().SetPositionAndRotation({5, 0, 5}, Quaternion::Euler(0, 90, 0));
    auto* spawner = GameObject::Create("Spawner")->AddComponent<game::InstCar>();
    // All three slots hold the same car, so the random pick cannot change the clone's name or
    // place.
    spawner->Car1 = spawner->Car2 = spawner->Car3 = car;
    spawner->InstTime = 3;
    // The first car is due at 1 s, so there is none at 0.95 s and one at 1.05 s.
    Seconds(0.95f);
    EXPECT_EQ(Count("TemplateCar(Clone)"), 0);
    Seconds(0.1f);
    ASSERT_EQ(Count("TemplateCar(Clone)"), 1);
    EXPECT_NEAR((Named("TemplateCar(Clone)")[0]->transform().position() - Vector3(5, 0, 5)).magnitude(), 0, 1e-4f);
    car->transform().SetPosition({-20, 0, 0});  // thrown across the street
    // The next is due at 1 + 3 = 4 s, and this brings the time to 4.05 s.
    Seconds(3);
    ASSERT_EQ(Count("TemplateCar(Clone)"), 2);
    bool atNewPlace = false;
    // The order of the list is not relied on, so either clone may be the one at the new place. The
    // first was left at (5, 0, 5), far outside the tolerance.
    for (GameObject* c : Named("TemplateCar(Clone)")) atNewPlace |= (c->transform().position() - Vector3(-20, 0, 0)).magnitude() < 1e-3f;
    EXPECT_TRUE(atNewPlace);
    EXPECT_GE(spawner->RandomNumber, 0);
    EXPECT_LE(spawner->RandomNumber, 2);
}

TEST_F(SpawnersTest, CarSpawnerWithoutAPeriodSpawnsEverySecondNotEveryTick) {
    GameObject* car = GameObject::Create("TemplateCar");
    auto* spawner = GameObject::Create("Spawner")->AddComponent<game::InstCar>();
    spawner->Car1 = spawner->Car2 = spawner->Car3 = car;
    spawner->InstTime = 0;
    Seconds(3.05f);
    // A period of 0 is replaced by one second, so cars come at 1, 2 and 3 s, and the warning
    // reports the change.
    EXPECT_EQ(Count("TemplateCar(Clone)"), 3);
    EXPECT_TRUE(log.Contains("InstTime 0 is too short", engine::LogLevel::Warning));
}

TEST_F(SpawnersTest, LoadersBringTheirResourcesOnTheirTimelines) {
    GameObject* drums = GameObject::Create("Drums");
    drums->transform().SetPositionAndRotation({1, 0, 2}, Quaternion::Euler(0, 45, 0));
    drums->AddComponent<game::InstObjects>();
    GameObject* gun = GameObject::Create("Gun");
    gun->transform().SetPositionAndRotation({0, 50, 0}, Quaternion::Euler(0, 90, 0));
    gun->AddComponent<game::LoadBullet>();
    GameObject::Create("Props")->AddComponent<game::LoadFromRes>();

    Frames(1);
    EXPECT_EQ(Count("Oildrum(Clone)"), 1);
    EXPECT_EQ(Count("Bullet(Clone)"), 1);
    // The drum and the bullet come at once, while the street props wait for their delay.
    EXPECT_EQ(Count("StreetProps(Clone)"), 0);
    Seconds(4.05f);
    EXPECT_EQ(Count("Oildrum(Clone)"), 2);
    EXPECT_EQ(Count("Bullet(Clone)"), 2);
    ASSERT_EQ(Count("StreetProps(Clone)"), 1);
    // Eight more seconds show that the props are loaded once and do not repeat like the other two.
    Seconds(8);
    EXPECT_EQ(Count("StreetProps(Clone)"), 1);

    // The drum stands upright where the spawner is; the bullet leaves along the spawner's heading.
    GameObject* drum = Named("Oildrum(Clone)")[0];
    // The spawner is turned 45 degrees, so a drum that had copied its rotation would be far off
    // the 1 degree allowed.
    EXPECT_NEAR(Quaternion::Angle(drum->transform().rotation(), Quaternion::identity()), 0, 1);
    EXPECT_NEAR((Named("StreetProps(Clone)")[0]->transform().position() - game::LoadFromRes::kStreetPropsAt).magnitude(),
                0, 1e-3f);
    GameObject* bullet = Named("Bullet(Clone)")[0];
    // A turn of 90 degrees about y takes forward from +z to +x.
    EXPECT_NEAR(bullet->transform().forward().x, 1, 1e-3f);
}

TEST_F(SpawnersTest, BulletSetsACarSmokingOnceAndFliesOnPastEverythingElse) {
    GameObject* tmpl = engine::Resources::Load<GameObject>("Bullet").get();
    ASSERT_TRUE(tmpl);
    GameObject* car = GameObject::Create("Car");
    car->SetTag("CarObj");
    car->transform().SetPosition({0, 1, 10});
    car->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
    // Without gravity the car stays at the bullet's height until it is hit.
    car->AddComponent<engine::Rigidbody>()->SetUseGravity(false);

    GameObject* first = engine::Instantiate(*tmpl, Vector3(0, 1, 0), Quaternion::identity());
    engine::Ref<GameObject> firstRef(first);
    Seconds(0.25f);
    EXPECT_NEAR(first->transform().position().z, 5, 0.2f);  // 20 units a second
    // The car's near face is at z = 9, about 0.45 s away at 20 units a second, so by 0.75 s the
    // hit is over and the bullet gone.
    Seconds(0.5f);
    EXPECT_FALSE(firstRef);
    // The changed tag is what makes the smoke a one-time matter: the car no longer counts as one
    // for the next bullet.
    EXPECT_EQ(car->tag(), "None");
    ASSERT_EQ(car->transform().childCount(), 1);
    EXPECT_EQ(car->transform().GetChild(0)->gameObject().name(), "Smoke(Clone)");

    // The re-tagged car stops the next one no more than anything else would.
    const Vector3 carAt = car->transform().position();
    // Starts 6 short of where the car is now, since the first hit may have moved it. In one second
    // the bullet covers about 20 units and ends some 14 beyond the car.
    GameObject* second = engine::Instantiate(*tmpl, Vector3(carAt.x, carAt.y, carAt.z - 6), Quaternion::identity());
    engine::Ref<GameObject> secondRef(second);
    Seconds(1);
    ASSERT_TRUE(secondRef);
    EXPECT_GT(second->transform().position().z, carAt.z + 5);
    EXPECT_EQ(car->transform().childCount(), 1);
}

TEST_F(SpawnersTest, LaunchPushIgnoresTheMass) {
    for (float mass : {1.0f, 50.0f}) {
        GameObject* go = GameObject::Create("Launched");
        go->transform().SetRotation(Quaternion::Euler(0, 90, 0));
        go->AddComponent<engine::SphereCollider>();
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        rb->SetUseGravity(false);
        go->AddComponent<game::AddForce>();
        // Three frames for a push that lasts one step: if it were repeated, the speed would go
        // past 10.
        Frames(3);
        // 500 for one 0.02 s step: 10 m/s along +x whatever the mass.
        EXPECT_NEAR(rb->velocity().x, 10, 0.5f) << mass;
        EXPECT_NEAR(rb->velocity().z, 0, 0.01f) << mass;
        // Both bodies start at the origin, so the first must be gone before the second is
        // launched.
        engine::DestroyImmediate(go);
    }
}

}  // namespace
