// The player's contact table with its gates, activation zones, and the assistant levels' difficulty.
#include "tests/EngineFixture.h"
#include "tests/gameplay/enemies/EnemyRig.h"

#include "engine/core/GameObject.h"
#include "gameplay/enemies/EnemyHealthReducer.h"
#include "gameplay/enemies/EnemyZones.h"
#include "gameplay/enemies/NoOfTimesAssistantLevelPlayed.h"

using namespace engine;
using bt_test::EnemyRig;

namespace {

// Checks what the player's contacts do to health, saved keys and enemies, along with the zones,
// the health bar and the level difficulty built around them. Most tests make a tagged trigger with
// Thing and hand it to the rig's contact handler through Touch, so no real overlap is needed and
// the effect can be read at once. Frames or Seconds follow only where a gate, a cap or a removal
// needs time. The rig holds the player and makes the enemies; it is built after the engine fixture
// is set up and released before that is torn down.
class Contacts : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rig = std::make_unique<EnemyRig>();
    }
    void TearDown() override {
        rig.reset();
        EngineFixture::TearDown();
    }
    // A trigger object of the level (pick-up, zone) with a box collider.
    BoxCollider* Thing(const char* name, const char* tag) {
        auto* go = GameObject::Create(name);
        // A null tag leaves the object with its default one, for things known by something other
        // than their tag.
        if (tag) go->SetTag(tag);
        go->transform().SetPosition({5, 0, 5});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        return box;
    }
    // Calls the handler directly, so each call is exactly one contact, whatever the positions.
    void Touch(Collider& c) { rig->contacts->OnTriggerEnter(c); }
    // Held by pointer so that a test can drop the rig and build another, as the boss test does
    // around its scene load.
    std::unique_ptr<EnemyRig> rig;
};

}  // namespace

TEST_F(Contacts, EnemyPunchesAlwaysHurtButTheReactionAndVoiceHaveGates) {
    game::EnemyController* e = rig->Enemy({0, 0, 0.8f}, false);
    Frames(2);
    e->GetComponent<Animator>()->Play("Punch2");
    // The handler goes by the animation the enemy is playing, so a frame passes to make the new
    // state current before the contact.
    Frames(1);
    auto* fist = e->ColliderObj4->GetComponent<BoxCollider>();
    Touch(*fist);
    // A punch costs 5. The same contact closes both gates, shown by the two flags turning false.
    EXPECT_FLOAT_EQ(rig->pc->HealthOfThePlayer, 95);
    EXPECT_FALSE(rig->pc->TempBoolForHit);
    EXPECT_FALSE(rig->pc->TempBoolForSound);
    // 0.5 s lies between the two reopening times, so one gate is open and the other still shut.
    Seconds(0.5f);
    EXPECT_TRUE(rig->pc->TempBoolForSound);  // the voice gate reopens after 0.35 s
    EXPECT_FALSE(rig->pc->TempBoolForHit);   // the reaction gate only after 0.8 s
    e->GetComponent<Animator>()->Play("Punch3");
    Frames(1);
    Touch(*fist);
    // The reaction gate is still closed here, yet the punch takes its 5: the gates hold back the
    // reaction and the voice, never the damage.
    EXPECT_FLOAT_EQ(rig->pc->HealthOfThePlayer, 90);
    // An enemy hand that is not punching costs nothing.
    e->GetComponent<Animator>()->Play("Idle");
    Frames(1);
    Touch(*fist);
    EXPECT_FLOAT_EQ(rig->pc->HealthOfThePlayer, 90);
}

TEST_F(Contacts, AHealthBoxHealsAboveTheCapUntilTheNextFrameStepAndIsTakenOnce) {
    // The cap is applied in the player controller's own frame step, so the controller has to be
    // running.
    rig->pc->SetEnabled(true);
    Frames(2);
    rig->pc->HealthOfThePlayer = 95;
    BoxCollider* box = Thing("HealthBox", "Health");
    Ref<GameObject> boxRef(&box->gameObject());
    Touch(*box);
    Touch(*box);  // a second collider of the character touching it in the same step
    // 95 + 30 = 125, and the second touch adds nothing, or this would be 155. The cap does not act
    // inside the contact itself.
    EXPECT_FLOAT_EQ(rig->pc->HealthOfThePlayer, 125);
    EXPECT_EQ(EnemyRig::Key("NoOfHealthBoxexCollected"), 1);
    Frames(1);
    // The controller's next step cuts 125 back to 100, and the box is gone by the end of the same
    // frame.
    EXPECT_FLOAT_EQ(rig->pc->HealthOfThePlayer, 100);
    EXPECT_FALSE(boxRef);
}

TEST_F(Contacts, TheKeyAndTheDestination) {
    // 2 marks the key help as already closed; picking up the key must not set it back.
    PlayerPrefs::SetInt("TempForKeyPopup", 2);
    Touch(*Thing("Key", "Key"));
    EXPECT_EQ(EnemyRig::Key("CanShowkey"), 1);
    EXPECT_EQ(EnemyRig::Key("TempForKeyPopup"), 2);  // an already closed help stays closed

    auto* final = GameObject::Create("FinalPos");
    rig->pc->FinalPosObj = final;
    Touch(*Thing("Goal", "Destination"));
    EXPECT_NEAR(final->transform().localEulerAngles().y, 180, 0.01f);
    // Reaching the goal only schedules the end of the level, so the test looks for the pending
    // call.
    EXPECT_TRUE(rig->pc->IsInvoking("CallLevelComplete"));
}

TEST_F(Contacts, LampsBecomeLiftableOnTheFirstStrikeOnly) {
    BoxCollider* lamp = Thing("Lamp", "Lamp");
    // Here the player's own animation decides: the lamp reacts because the player is punching.
    rig->playerAnim->Play("Punch1");
    Frames(1);
    Touch(*lamp);
    EXPECT_EQ(lamp->gameObject().tag(), "LiftableObj");
    // Thing adds no rigid body, so this one comes from the strike.
    EXPECT_NE(lamp->GetComponent<Rigidbody>(), nullptr);
    // Striking the lamp costs the player 3 health.
    EXPECT_FLOAT_EQ(rig->pc->HealthOfThePlayer, 97);
    Touch(*lamp);  // now a liftable object: no row matches
    EXPECT_FLOAT_EQ(rig->pc->HealthOfThePlayer, 97);
}

TEST_F(Contacts, TheFailColliderEmptiesHealth) {
    // Left without a tag, so the object's name is all that tells it apart.
    Touch(*Thing("LevelFail", nullptr));
    EXPECT_FLOAT_EQ(rig->pc->HealthOfThePlayer, 0);
}

TEST_F(Contacts, AnActivationZoneWakesItsChasersOnce) {
    auto* e = rig->Enemy({10, 0, 10}, false);
    e->gameObject().SetActive(false);
    BoxCollider* zoneBox = Thing("Zone", "ActiveEnemy");
    auto* zone = zoneBox->gameObject().AddComponent<game::MakeEnemyActive>();
    zone->EnemyObjs.emplace_back(&e->gameObject());
    // The contact goes through the player's handler, which passes it on to the zone on the same
    // object.
    Touch(*zoneBox);
    EXPECT_TRUE(e->gameObject().activeSelf());
    EXPECT_TRUE(e->PlayerWithInRange);
    EXPECT_TRUE(e->TempForStorePlayerInRange);
    // Switching off its own collider is what makes the zone work only once.
    EXPECT_FALSE(zoneBox->enabled());
    // An empty zone only switches its collider off.
    BoxCollider* empty = Thing("Empty", "ActiveEnemy");
    empty->gameObject().AddComponent<game::MakeEnemyActive>();
    Touch(*empty);
    EXPECT_FALSE(empty->enabled());
}

TEST_F(Contacts, ADeactivationZoneTurnsChasersIntoGuardsOnEveryEntry) {
    auto* alive = rig->Enemy({10, 0, 10}, true, "Alive");
    auto* dead = rig->Enemy({12, 0, 10}, true, "Dead");
    BoxCollider* zoneBox = Thing("Calm", nullptr);
    auto* zone = zoneBox->gameObject().AddComponent<game::MakeEnemyInActive>();
    zone->EnemyObjs = {&alive->gameObject(), &dead->gameObject()};
    Frames(2);
    // This destroys only the controller component. The object stays in the zone's list, so the
    // zone has to cope with an entry that has no controller.
    DestroyImmediate(dead);  // its controller is gone, as 2 s after a death
    // This collider belongs to a part of the player that lacks the tag, so the zone must ignore
    // it. The one added next sits on the player object itself, which has it.
    zone->OnTriggerEnter(*rig->player->GetComponentInChildren<BoxCollider>());  // not the "Player" tag
    EXPECT_TRUE(alive->PlayerWithInRange);
    auto* capsule = rig->player->AddComponent<BoxCollider>();
    zone->OnTriggerEnter(*capsule);
    EXPECT_FALSE(alive->PlayerWithInRange);
    EXPECT_FALSE(alive->TempForStorePlayerInRange);
    EXPECT_TRUE(alive->gameObject().activeSelf());
    // Put back by hand to show that a second entry works too: unlike the activation zone, this one
    // stays switched on.
    alive->PlayerWithInRange = true;
    zone->OnTriggerEnter(*capsule);
    EXPECT_FALSE(alive->PlayerWithInRange);
}

TEST_F(Contacts, TheHealthBarFollowsHealthAndSurvivesAZeroStartingHealth) {
    auto* e = rig->Enemy({10, 0, 10}, false);
    auto* barObj = GameObject::Create("Bar");
    auto* bar = barObj->AddComponent<game::EnemyHealthReducer>();
    auto* pivot = GameObject::Create("Fill", &barObj->transform());
    bar->EnemyObj = &e->gameObject();
    bar->EnemyHealth = pivot;
    bar->StartingHealth = 60;
    e->HealthOfTheEnemy = 15;
    Frames(1);
    // 15 of 60 is 25 percent, and the fill shrinks to 0.25 along x.
    EXPECT_FLOAT_EQ(bar->Temp, 25);
    EXPECT_FLOAT_EQ(pivot->transform().localScale().x, 0.25f);
    // The enemy still has its 15 health, so only the zero divisor changes.
    bar->StartingHealth = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(bar->Temp, 100);  // no division by zero: health left reads full
}

// Uses no fixture, because the lookup is a static function that needs only a scene name and a
// death count.
TEST(AssistantDifficulty, StaminaByLevelAndDeaths) {
    struct Row {
        const char* scene;
        // Indexed by the number of deaths, from 0 to 4. The assistant levels drop to 0.5 at the
        // first death; the boss level stays at 1.5 for deaths 1 and 2 and reaches 0.5 at the
        // third.
        float byDeaths[5];
    };
    const Row rows[] = {
        {"AssistantLevel2", {2, 0.5f, 0.5f, 0.5f, 0.5f}},
        {"AssistantLevel3", {2, 0.5f, 0.5f, 0.5f, 0.5f}},
        {"AssistantLevel4", {2, 0.5f, 0.5f, 0.5f, 0.5f}},
        {"BossLevel", {2, 1.5f, 1.5f, 0.5f, 0.5f}},
    };
    for (const Row& r : rows)
        for (int d = 0; d < 5; ++d) {
            // No row expects -1, so a result that was never written would show.
            float s = -1;
            ASSERT_TRUE(game::NoOfTimesAssistantLevelPlayed::StaminaFor(r.scene, d, s));
            EXPECT_FLOAT_EQ(s, r.byDeaths[d]) << r.scene << " deaths " << d;
        }
    // An unknown scene must return false and leave the caller's value as it was, hence the odd 7.
    float s = 7;
    EXPECT_FALSE(game::NoOfTimesAssistantLevelPlayed::StaminaFor("Level1", 0, s));
    EXPECT_FLOAT_EQ(s, 7);
}

TEST_F(Contacts, TheBossMeetingPausesOnceAndContinueRestoresTheHud) {
    // One counted play selects the boss row's second entry, the 1.5 expected below.
    PlayerPrefs::SetInt("NoOfTimeBossLevelPlayed", 1);
    GameObject* boss = nullptr;
    game::NoOfTimesAssistantLevelPlayed* meet = nullptr;
    GameObject *hudButton = nullptr, *cont = nullptr;
    // The builder runs during the scene load and fills the locals above through its references, so
    // they are null until then.
    SceneManager::RegisterScene("BossLevel", [&] {
        boss = GameObject::Create("Boss");
        // 9 is not in the difficulty table, so reading 1.5 later proves that the component set it.
        boss->AddComponent<game::EnemyController>()->StaminaOfTheEnemy = 9;
        hudButton = GameObject::Create("Punch");
        cont = GameObject::Create("Continue");
        cont->SetActive(false);
        auto* point = GameObject::Create("MeetingPoint");
        point->transform().SetPosition({0, 0, 10});
        meet = point->AddComponent<game::NoOfTimesAssistantLevelPlayed>();
        meet->Asistant = boss;
        meet->ButtonsObj = {hudButton};
        meet->ContinueBtn = cont;
    });
    rig.reset();  // the scene brings its own objects; the player comes from a fresh rig below
    ASSERT_TRUE(eng().LoadSceneNow("BossLevel"));
    rig = std::make_unique<EnemyRig>();
    rig->player->transform().SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_FLOAT_EQ(boss->GetComponent<game::EnemyController>()->StaminaOfTheEnemy, 1.5f);
    // The buttons are hidden before the player comes near, and stay so until Continue is pressed.
    EXPECT_FALSE(hudButton->activeSelf());
    // The default of -1 tells a key that was created with 0 from one that is missing.
    EXPECT_EQ(PlayerPrefs::GetInt("NoOfTimeAssistant2LevelPlayed", -1), 0);  // created
    // Two units from the meeting point at z = 10, close enough to start the meeting.
    rig->player->transform().SetPosition({0, 0, 8});
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(cont->activeSelf());
    meet->ButtonActions("Continue");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(hudButton->activeSelf());
    EXPECT_FALSE(cont->activeSelf());
    // Walking off and coming back even closer, to 1 unit, gives the meeting every chance to start
    // again.
    rig->player->transform().SetPosition({0, 0, 0});
    Frames(2);
    rig->player->transform().SetPosition({0, 0, 9});
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 1);  // the meeting happens once per run
}
