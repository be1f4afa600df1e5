// The destruction score on destruction levels: counted hits and throws lower the struck object's damage
// counter and give the small, large and throw awards with their gate, popups and money label; a wrecked
// vehicle is counted once and blows up 3.5 s later; and the rules of the rule levels turn the score into enemy
// groups, task markers and the key.
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"
#include "tests/scenarios/LiftRig.h"

#include "engine/ui/Text.h"
#include "gameplay/missions/GameManagerScript.h"
#include "gameplay/missions/VehicleDamageCount.h"
#include "gameplay/player/PlayerContacts.h"
#include "gameplay/player/PlayerKeys.h"

#include <functional>

using engine::GameObject;
using engine::PlayerPrefs;
using game::GameManagerScript;
using game::PlayerKeys;

namespace {

// A test builds its street with Level(), puts the player into an attack with Striking(), hands the
// contact to the player with Touch(), and then lets frames or seconds pass for the popups, label
// and rules. Scores are also set directly where the rules alone are tested.
class Destruction : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
    }
    // The street as scene `scene`, with the player's popups, label, enemy groups, key and mission markers.
    void Level(const std::string& scene, std::function<void()> extra = [] {}) {
        // Everything is built inside the load callback, so it is in place before the objects
        // start. `extra` runs last and can therefore use the player, the key and the manager set
        // up before it.
        rig.Load(scene, [this, extra] {
            auto* p = rig.pc;
            p->IsDestructionLevel = true;
            // The UI kit's destruction score: the money label and the popups of the small and large awards.
            const auto piece = engine::Resources::Load<GameObject>("UI/DestructionScore");
            ASSERT_TRUE(piece);
            engine::Transform& score = engine::Instantiate(*piece)->transform();
            ASSERT_TRUE(score.Find("PlusAmount") && score.Find("PlusAmount1") && score.Find("DestroyedAmount"));
            p->PlusAmount = &score.Find("PlusAmount")->gameObject();
            p->PlusAmount1 = &score.Find("PlusAmount1")->gameObject();
            label = score.Find("DestroyedAmount")->gameObject().GetComponent<engine::Text>();
            ASSERT_NE(label, nullptr);
            p->DestroyedAmount = label;
            // The seven groups start hidden, so an active one has been switched on by a rule.
            for (int g = 0; g < 7; ++g) p->EnemyObjects.emplace_back(Hidden(fmt::format("Group{}", g).c_str()));
            key = Hidden("Key");
            key->SetTag("Key");
            key->transform().SetPosition({20, 0, 20});  // out of the player's reach
            key->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
            p->KeyObject = key;
            auto* gm = GameObject::Create("GameManager");
            manager = gm->AddComponent<GameManagerScript>();
            // Each task has a pair of markers, the lock shown and the unlock hidden; completing
            // the task swaps them.
            manager->LockObj = GameObject::Create("Lock");
            manager->UnLockObj = Hidden("UnLock");
            manager->LockObj2 = GameObject::Create("Lock2");
            manager->UnLockObj2 = Hidden("UnLock2");
            extra();
        });
        Frames(2);  // loaded, then started (the player's start installs its controller)
    }
    static GameObject* Hidden(const char* name) {
        auto* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    // The player's punch or kick or super power in progress, for the contact rows.
    void Striking(const char* state) {
        // The extra frame lets the animator enter the state before a contact is handled, as the
        // award depends on the attack in progress.
        rig.anim->Play(state);
        Frames(1);
    }
    // Calls the contact handler directly with the object's collider, so the object need not be
    // within the player's reach.
    void Touch(GameObject* go) { rig.player->GetComponent<game::PlayerContacts>()->OnTriggerEnter(*go->GetComponent<engine::Collider>()); }
    bool On(int group) const { return rig.pc->EnemyObjects[group]->activeSelf(); }

    bt_test::LiftRig rig;
    // These three pointers are filled by Level() and stay null until it has run.
    engine::Text* label = nullptr;
    GameObject* key = nullptr;
    GameManagerScript* manager = nullptr;
};

TEST_F(Destruction, CarPunchesLowerItsCounterAndEarnTenWhileTheGateIsOpen) {
    GameObject* car = nullptr;
    Level("Street", [&] { car = bt_test::LiftRig::Car("Car", {0, 0, 6}, 15); });
    auto* counter = car->GetComponent<game::VehicleDamageCount>();
    Striking("Punch1");
    Touch(car);
    // A punch takes 10 from the counter, 15 to 5, and adds 10 to the score.
    EXPECT_EQ(counter->DamageCount, 5);
    EXPECT_EQ(rig.pc->CountForDestrruction, 10);
    EXPECT_TRUE(rig.pc->PlusAmount->activeSelf());
    Seconds(0.5f);
    Touch(car);  // the gate is closed: pushed, no points
    EXPECT_EQ(counter->DamageCount, 5);
    EXPECT_EQ(rig.pc->CountForDestrruction, 10);
    // Now 1.1 s after the first hit: the popup is gone, the gate is open again and the label shows
    // the score times 100, 10 as "$1000".
    Seconds(0.6f);
    EXPECT_FALSE(rig.pc->PlusAmount->activeSelf());
    EXPECT_EQ(label->text, "$1000");
    Striking("Punch2");
    Touch(car);
    // The counter may pass below zero, 5 to -5, and the hit still earns its full 10.
    EXPECT_EQ(counter->DamageCount, -5);
    EXPECT_EQ(rig.pc->CountForDestrruction, 20);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerKeys::CountForCarsDamaged), 1);  // wrecked
    // Waits until the gate is open again, so that the missing points below are due to the used-up
    // counter and not to the gate.
    Seconds(1.1f);
    Striking("Kick1");
    const float health = rig.pc->HealthOfThePlayer;
    Touch(car);  // nothing left to count; still a hit that costs the player
    EXPECT_EQ(rig.pc->CountForDestrruction, 20);
    EXPECT_FLOAT_EQ(rig.pc->HealthOfThePlayer, health - 3);
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerKeys::CountForCarsDamaged), 1);  // counted once
}

TEST_F(Destruction, ASuperPowerOnACarEarnsAHundredAndAThrowRightAfterAnAwardStillPays) {
    GameObject* car = nullptr;
    GameObject* other = nullptr;
    Level("Street", [&] {
        car = bt_test::LiftRig::Car("Car", {0, 0, 2.2f}, 300);
        other = bt_test::LiftRig::Car("Other", {8, 0, 6}, 150);
    });
    Striking("SuperPower");
    Touch(other);
    // The super power takes 100, 150 to 50, and pays 100 through the second popup.
    EXPECT_EQ(other->GetComponent<game::VehicleDamageCount>()->DamageCount, 50);
    EXPECT_EQ(rig.pc->CountForDestrruction, 100);
    EXPECT_TRUE(rig.pc->PlusAmount1->activeSelf());
    // False means that the gate is closed; it still is when the throw follows about 0.4 s later.
    EXPECT_FALSE(rig.pc->TempBoolForDestruction);
    rig.anim->Play("Grounded");
    Seconds(0.2f);
    rig.pc->LiftUpFunction();
    Seconds(0.2f);
    rig.pc->ThrowFunction();  // the gate is still closed: the throw award does not ask
    // The throw adds another 100 to the score and takes 100 from the thrown car, 300 to 200,
    // leaving the struck one alone.
    EXPECT_EQ(rig.pc->CountForDestrruction, 200);
    EXPECT_EQ(car->GetComponent<game::VehicleDamageCount>()->DamageCount, 200);
}

TEST_F(Destruction, AThrownWreckIsCountedAndBlowsUpThreeAndAHalfSecondsLater) {
    GameObject* car = nullptr;
    GameObject* parked = nullptr;
    GameObject* boom = nullptr;
    Level("Street", [&] {
        // The counter equals what a throw takes, so it lands on exactly 0, which already counts as
        // a wreck.
        car = bt_test::LiftRig::Car("Car", {0, 0, 2.2f}, 100);
        boom = GameObject::Create("WreckExplosion", &car->transform());
        boom->SetActive(false);
        car->GetComponent<game::VehicleDamageCount>()->Level3CarExplosion = boom;
        parked = bt_test::LiftRig::Car("Parked", {0, 0, 11});
    });
    Seconds(0.2f);
    rig.pc->LiftUpFunction();
    Seconds(1.5f);
    rig.pc->ThrowFunction();
    // The award is given when the throw begins, before the car has left the player's hands.
    EXPECT_EQ(rig.pc->CountForDestrruction, 100);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerKeys::CountForCarsDamaged), 1);
    Seconds(1.6f);  // released 1.1 s after the throw, into the parked car
    EXPECT_GT(parked->GetComponent<engine::Rigidbody>()->velocity().magnitude(), 0.05f);
    EXPECT_FALSE(boom->activeSelf());
    Seconds(2.0f);  // 3.5 s after the wreck
    EXPECT_TRUE(boom->activeSelf());
    // The explosion was a child of the car. It is detached so that it can still be seen once the
    // car is hidden.
    EXPECT_EQ(boom->transform().parent(), nullptr);
    EXPECT_FALSE(car->activeSelf());
}

TEST_F(Destruction, TheLabelFollowsTheScoreAlsoWithoutTheSmallPopup) {
    GameObject* car = nullptr;
    Level("Street", [&] { car = bt_test::LiftRig::Car("Car", {0, 0, 6}, 200); });
    // The small popup is missing, yet the large award must still bring the label up to date: 100
    // points show as "$10000".
    rig.pc->PlusAmount = nullptr;
    Striking("SuperPower");
    Touch(car);
    Seconds(1.1f);
    EXPECT_EQ(label->text, "$10000");
}

TEST_F(Destruction, Level3MarksItsTaskOnceAndBlowsUpItsCar) {
    GameObject* target = nullptr;
    GameObject* boom = nullptr;
    Level("Level3", [&] {
        target = GameObject::Create("TargetCar");
        boom = GameObject::Create("Level3Boom", &target->transform());
        boom->SetActive(false);
        // The car to be hidden is not named anywhere else: it is the explosion's parent.
        rig.pc->Level3CarExplosion = boom;
    });
    rig.pc->CountForDestrruction = 95;
    // Takes the score from 95 to 105, past this level's mark; the next test shows that 100 is
    // already enough.
    rig.pc->SmallDestructionAward();
    Frames(1);
    EXPECT_EQ(rig.pc->CountForDestrruction, 105);
    // This level marks the second pair of markers, not the first that the rule table checks.
    EXPECT_FALSE(manager->LockObj2->activeSelf());
    EXPECT_TRUE(manager->UnLockObj2->activeSelf());
    EXPECT_EQ(manager->NoOfTasksCompleted, 1);
    EXPECT_TRUE(log.Contains("Show The Map"));
    Seconds(3.6f);
    EXPECT_TRUE(boom->activeSelf());
    EXPECT_FALSE(target->activeSelf());
    // The score rises again to 205 and the rule is still met, but the task must not be counted
    // twice.
    rig.pc->LargeDestructionAward();
    Frames(2);
    EXPECT_EQ(manager->NoOfTasksCompleted, 1);  // once
}

TEST_F(Destruction, Level3WithoutItsExplosionOnlyMarksTheTask) {
    // Without the `extra` step the player has no explosion set for this level.
    Level("Level3");
    rig.pc->CountForDestrruction = 100;
    Seconds(3.6f);  // the explosion step finds nothing to show, detach or hide
    EXPECT_EQ(manager->NoOfTasksCompleted, 1);
}

// One row of the rule table: a scene, a score, and the groups, key and first task marker expected
// for them.
struct RuleCase {
    const char* scene;
    int score;
    std::vector<int> groupsOn;  // every other group of the seven stays off
    bool key;
    bool task1;
};

class DestructionRules : public Destruction, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(DestructionRules, TheScorePassesThresholdsInOrder) {
    const RuleCase& c = GetParam();
    Level(c.scene);
    // Sets the score in one jump instead of earning it, so all thresholds below it have to be
    // passed within the two frames that follow.
    rig.pc->CountForDestrruction = c.score;
    Frames(2);
    for (int g = 0; g < 7; ++g) {
        // Groups missing from the list are checked to be off, so a rule that switches on too many
        // fails as well.
        const bool want = std::find(c.groupsOn.begin(), c.groupsOn.end(), g) != c.groupsOn.end();
        EXPECT_EQ(On(g), want) << "group " << g;
    }
    EXPECT_EQ(key->activeSelf(), c.key);
    EXPECT_EQ(manager->UnLockObj->activeSelf(), c.task1);
    EXPECT_EQ(manager->LockObj->activeSelf(), !c.task1);
}

// The rows step through the thresholds. In Level14, for example, 790 gives two groups, 890 a
// third, and 1000 the key and the task. Level16 and Level18 show the key without marking the first
// task, and Level1 has no rule, so even 5,000 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, DestructionRules,
    ::testing::Values(RuleCase{"Level4", 199, {}, false, false}, RuleCase{"Level4", 400, {0, 1, 2, 3}, false, false},
                      RuleCase{"Level4", 500, {0, 1, 2, 3}, true, true}, RuleCase{"Level6", 100, {0}, false, false},
                      RuleCase{"Level8", 700, {0, 1, 2, 3, 4, 5, 6}, false, false},
                      RuleCase{"Level8", 800, {0, 1, 2, 3, 4, 5, 6}, true, true},
                      RuleCase{"Level10", 500, {0, 1}, true, true}, RuleCase{"Level12", 790, {0, 1, 2, 3}, false, false},
                      RuleCase{"Level14", 790, {0, 1}, false, false}, RuleCase{"Level14", 890, {0, 1, 2}, false, false},
                      RuleCase{"Level14", 1000, {0, 1, 2}, true, true}, RuleCase{"Level16", 800, {0, 1, 2, 3}, true, false},
                      RuleCase{"Level18", 800, {0, 1, 2, 3}, true, false}, RuleCase{"Level1", 5000, {}, false, false}),
    [](const ::testing::TestParamInfo<RuleCase>& i) {
        // Names a row by scene and score, such as Level4At199. GoogleTest needs these names to be
        // unique, so a scene and score pair can be listed once.
        return fmt::format("{}At{}", i.param.scene, i.param.score);
    });

TEST_F(Destruction, ATakenKeyStaysGone) {
    Level("Level4");
    rig.pc->CountForDestrruction = 500;
    Frames(1);
    // The key must be out before it is taken, or the checks below would pass without testing
    // anything.
    ASSERT_TRUE(key->activeSelf());
    rig.player->GetComponent<game::PlayerContacts>()->OnTriggerEnter(*key->GetComponent<engine::Collider>());
    // The score is still 500 and so still meets the rule; these frames give it the chance to bring
    // the key back.
    Frames(3);
    EXPECT_EQ(GameObject::Find("Key"), nullptr);
    // The player's reference reads as null once the key is gone, and the preference checked next
    // records that it was taken.
    EXPECT_EQ(rig.pc->KeyObject.get(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerKeys::CanShowkey), 1);
}

}  // namespace
