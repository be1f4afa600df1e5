// Headless scenarios of the melee enemies: chase and burst timelines, the shared "CanAttack" gate, hit
// reactions, knock-down and death timelines, and the faults mended in the enemy code.
#include "tests/EngineFixture.h"
#include "tests/gameplay/enemies/EnemyRig.h"

#include "engine/core/GameObject.h"

#include <set>
#include <string>

using namespace engine;
using bt_test::EnemyRig;
using game::EnemyController;

namespace {

class EnemyScenario : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rig = std::make_unique<EnemyRig>();
    }
    void TearDown() override {
        rig.reset();
        EngineFixture::TearDown();
    }
    // Runs frames until `pred` holds or `seconds` pass; returns the game time it took (or -1).
    template <class P>
    float Until(P pred, float seconds) {
        float start = Time::time();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (pred()) return Time::time() - start;
            Frames(1);
        }
        return pred() ? Time::time() - start : -1.0f;
    }
    // One swing of the player in `playerState` whose box enters the enemy.
    void Hit(EnemyController* e, const char* playerState, BoxCollider* with) {
        rig->playerAnim->Play(playerState);
        ++rig->pc->SwingCount;
        Frames(1);
        e->OnTriggerEnter(*with);
    }
    std::unique_ptr<EnemyRig> rig;
};

}  // namespace

TEST_F(EnemyScenario, AChaserRunsInAndStrikesInBurstsWithACoolDownBetween) {
    EnemyController* e = rig->Enemy({0, 0, 6}, /*chaser=*/true);
    e->TimeForEnemyPunchAttck = 1.2f;
    e->ToToWaitIdle = 2;
    Animator* anim = e->GetComponent<Animator>();
    Frames(30);
    EXPECT_EQ(anim->GetInteger("RunValue"), 1);
    EXPECT_LT(e->transform().position().z, 5.5f);  // it is on its way

    float reach = Until([&] { return EnemyRig::Key("CanAttack") == 1; }, 6);
    ASSERT_GE(reach, 0) << "the chaser never started an attack";
    EXPECT_LT(e->DistanceBtPlayer, 1.05f);
    EXPECT_TRUE(e->PunchAttack);
    float started = Time::time();
    EXPECT_GE(Until([&] { return EnemyRig::InAttack(anim); }, 1), 0) << "no punch animation in the burst";
    // The burst ends by its timer; the next one waits for the cool-down.
    Until([&] { return EnemyRig::Key("CanAttack") == 0; }, 3);
    EXPECT_NEAR(Time::time() - started, 1.2f, 0.1f);
    float pause = Until([&] { return EnemyRig::Key("CanAttack") == 1; }, 5);
    EXPECT_GE(pause, 1.9f);
    EXPECT_LE(pause, 2.3f);
}

TEST_F(EnemyScenario, CanAttackIsOneFlagForAllEnemies) {
    EnemyController* a = rig->Enemy({3, 0, 3}, false, "A");
    EnemyController* b = rig->Enemy({-3, 0, 3}, false, "B");
    a->TimeForEnemyPunchAttck = 1;
    b->TimeForEnemyPunchAttck = 3;
    Frames(1);
    a->AttackThePlayer();
    b->AttackThePlayer();
    Seconds(1.2f);
    EXPECT_TRUE(b->PunchAttack);
    EXPECT_EQ(EnemyRig::Key("CanAttack"), 0);  // the end of A's burst cleared it for everyone
}

TEST_F(EnemyScenario, AGuardNextToAnAttackingPlayerHoldsItsDelayedAttack) {
    EnemyController* e = rig->Enemy({0, 0, 0.6f}, /*chaser=*/false);
    e->TimeForEnemyAttckWhenIdle1 = 1.5f;
    for (int i = 0; i < 180; ++i) {
        PlayerPrefs::SetInt("PlayerAttacking", 1);
        Frames(1);
    }
    EXPECT_EQ(EnemyRig::Key("CanAttack"), 0);
    PlayerPrefs::SetInt("PlayerAttacking", 0);
    float t = Until([&] { return EnemyRig::Key("CanAttack") == 1; }, 3);
    EXPECT_NEAR(t, 1.5f, 0.1f);
}

TEST_F(EnemyScenario, TutorialEnemiesNeverAttack) {
    EnemyController* e = rig->Enemy({0, 0, 0.6f}, true);
    e->IntroLevel = true;
    Seconds(4);
    EXPECT_EQ(EnemyRig::Key("CanAttack"), 0);
    EXPECT_FALSE(e->PunchAttack || e->KickAttack);
}

TEST_F(EnemyScenario, PunchHitsCountEveryTimeButReactOncePerGate) {
    EnemyController* e = rig->Enemy({0, 0, 3}, false);
    Frames(2);
    Hit(e, "Punch1", rig->hand);
    EXPECT_FLOAT_EQ(e->HealthOfTheEnemy, 50);
    EXPECT_FALSE(e->TempBoolForHit);
    Seconds(0.3f);
    Hit(e, "Punch2", rig->hand);
    EXPECT_FLOAT_EQ(e->HealthOfTheEnemy, 40);
    EXPECT_EQ(e->CountForNoOfHits, 2);
    EXPECT_EQ(e->ThePlayerISAttacked, 1);
    Seconds(0.6f);
    EXPECT_TRUE(e->TempBoolForHit);  // reopened 0.8 s after the first reaction
}

TEST_F(EnemyScenario, AnswerAttackOnlyAfterMoreThanMaxHitsAndOncePerReaction) {
    EnemyController* e = rig->Enemy({0, 0, 3}, false);
    e->MaxHitsTaken = 2;
    e->RandmNoOfAtckHands = 0;  // no roll of 1..9 equals it: every answer attacks
    Frames(2);
    Hit(e, "Punch1", rig->hand);
    Hit(e, "Punch1", rig->hand);
    EXPECT_EQ(EnemyRig::Key("CanAttack"), 0);
    Hit(e, "Punch1", rig->hand);
    EXPECT_EQ(EnemyRig::Key("CanAttack"), 1);
    EXPECT_FALSE(e->TempBoolForResponce);
}

TEST_F(EnemyScenario, KnockDownTimeline) {
    EnemyController* e = rig->Enemy({0, 0, 3}, false);
    auto* body = e->GetComponent<Rigidbody>();
    Frames(2);
    Hit(e, "Kick1", rig->foot);
    EXPECT_FALSE(e->FallAndGetUpBool);
    EXPECT_FALSE(body->isKinematic());  // freed and pushed
    EXPECT_FLOAT_EQ(e->HealthOfTheEnemy, 50);
    Frames(2);
    EXPECT_TRUE(EnemyRig::In(e->GetComponent<Animator>(), "FallDown1") ||
                EnemyRig::In(e->GetComponent<Animator>(), "FallDown2") ||
                EnemyRig::In(e->GetComponent<Animator>(), "FallDown3") ||
                e->GetComponent<Animator>()->IsInTransition(0));
    Seconds(0.5f);
    EXPECT_TRUE(body->isKinematic());  // frozen again at 0.5 s
    EXPECT_EQ(e->NormalFall, 0);
    Seconds(1.5f);  // 2.0 s
    EXPECT_EQ(e->NormalFall, 1);
    EXPECT_FALSE(e->FallAndGetUpBool);
    Seconds(0.55f);  // 2.5 s
    EXPECT_TRUE(e->FallAndGetUpBool);
}

TEST_F(EnemyScenario, DeathIsCountedOnceAndTheControllerGoesAtTwoSecondsWithItsQueuedCalls) {
    EnemyController* e = rig->Enemy({0, 0, 3}, true);
    GameObject* go = &e->gameObject();
    Ref<EnemyController> ref(e);
    Frames(2);
    e->HealthOfTheEnemy = 0;
    e->Invoke("AttackThePlayer", 3.0f);  // queued before the death; must never run
    Frames(1);
    EXPECT_EQ(EnemyController::NoOfEnemiesDead(), 1);
    EXPECT_TRUE(e->IsPlayerDead);
    EXPECT_EQ(go->GetComponent<Animator>()->GetInteger("DeadValue"), 1);
    Hit(e, "Punch1", rig->hand);  // a hit on the dying enemy lowers health but does not count it twice
    EXPECT_LT(e->HealthOfTheEnemy, 0);
    Seconds(1.0f);
    EXPECT_EQ(EnemyController::NoOfEnemiesDead(), 1);
    EXPECT_TRUE(ref);
    Seconds(1.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<NavMeshAgent>(), nullptr);
    EXPECT_TRUE(go->GetComponent<Rigidbody>()->isKinematic());
    Seconds(1.5f);
    EXPECT_EQ(EnemyRig::Key("CanAttack"), 0);
}

TEST_F(EnemyScenario, ADeadEnemyDoesNotSlideAfterThePlayer) {
    EnemyController* e = rig->Enemy({0, 0, 8}, true);
    Seconds(0.5f);
    e->HealthOfTheEnemy = 0;
    Frames(2);
    Vector3 at = e->transform().position();
    rig->player->transform().SetPosition({0, 0, -10});
    Seconds(1.5f);
    EXPECT_LT(Vector3::Distance(e->transform().position(), at), 0.3f);
}

TEST_F(EnemyScenario, AnEnemySwitchedOnMidLevelMeasuresItsRealDistanceFirst) {
    // Its first frame update acts on the distance of the frame before (the blast, the forced throw, the attack
    // aim): a distance never measured would read 0 and put a guard 12 units away inside the super power's 8.
    rig->playerAnim->Play("SuperPower");
    Frames(1);
    EnemyController* e = rig->Enemy({0, 0, 12}, false);
    Frames(1);
    EXPECT_NEAR(e->DistanceBtPlayer, 12, 0.5f);
    EXPECT_FLOAT_EQ(e->HealthOfTheEnemy, 60) << "blasted from 12 units away";
    EXPECT_TRUE(e->FallAndGetUpBool);
    Seconds(3);
    EXPECT_EQ(EnemyRig::Key("CanAttack"), 0);  // a guard far away never decided to attack
}

TEST_F(EnemyScenario, OneSwingHitsAnEnemyOnceThroughAllItsColliders) {
    EnemyController* e = rig->Enemy({0, 0, 3}, false);
    Seconds(1);  // the stand is past its middle: the press starts "Punch1"
    rig->pc->PunchFunction();
    Seconds(0.2f);  // the cross-fade into the punch is over
    ASSERT_TRUE(EnemyRig::In(rig->playerAnim, "Punch1"));
    // The hand meets the capsule and all six hit boxes at once: seven pairs, each reported on its own, and
    // stays inside for the next steps.
    for (int pair = 0; pair < 7; ++pair) e->OnTriggerEnter(*rig->hand);
    e->OnTriggerStay(*rig->hand);
    EXPECT_FLOAT_EQ(e->HealthOfTheEnemy, 50);
    EXPECT_EQ(e->CountForNoOfHits, 1);
    // The next swing lands although the hand never left the enemy (a player pressed against it).
    Seconds(0.15f);
    rig->pc->PunchFunction();
    Seconds(0.2f);
    e->OnTriggerStay(*rig->hand);
    e->OnTriggerStay(*rig->hand);
    EXPECT_FLOAT_EQ(e->HealthOfTheEnemy, 40);
    EXPECT_EQ(e->CountForNoOfHits, 2);
}

// An enemy's burst walks through its combo as the player's presses do: each strike comes while the one before
// is past its middle, for the thugs' and the boss's controllers, punches and kicks alike.
struct ComboCase {
    const char* name;
    const char* controller;
    bool kicks;
};

class EnemyCombo : public EnemyScenario, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(EnemyCombo, BurstsAdvanceThroughTheCombo) {
    const ComboCase& c = GetParam();
    EnemyController* e = rig->Enemy({0, 0, 0.7f}, false);
    e->IntroLevel = false;
    e->RandomNumForPunchOrKick = c.kicks ? 9 : 0;  // every roll of 1..9 chooses kicks / punches
    e->TimeForEnemyPunchAttck = e->TimeForEnemyKickAttck = 2.4f;
    Animator* anim = e->GetComponent<Animator>();
    anim->SetRuntimeAnimatorController(Resources::Load<AnimatorController>(c.controller));
    Seconds(1);
    e->AttackThePlayer();
    std::set<std::string> seen;
    for (int i = 0; i < 60 * 2.4; ++i) {
        Frames(1);
        seen.insert(anim->GetCurrentAnimatorStateInfo(0).name);
    }
    const std::string prefix = c.kicks ? "Kick" : "Punch";
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(seen.count(prefix + std::to_string(k))) << prefix << k;
}

INSTANTIATE_TEST_SUITE_P(Controllers, EnemyCombo,
                         ::testing::Values(ComboCase{"ThugPunches", "EnemyAnimator", false},
                                           ComboCase{"ThugKicks", "EnemyAnimator", true},
                                           ComboCase{"BossPunches", "BossAnimator", false},
                                           ComboCase{"BossKicks", "BossAnimator", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyScenario, OnlyThePlayersOwnHitBoxesHurtAnEnemy) {
    EnemyController* victim = rig->Enemy({0, 0, 3}, false, "Victim");
    EnemyController* other = rig->Enemy({2, 0, 3}, false, "Other");
    Frames(2);
    rig->playerAnim->Play("Punch1");
    Frames(1);
    // The other enemy's hand, tagged "Hands" like the player's, touches the victim.
    victim->OnTriggerEnter(*other->ColliderObj4->GetComponent<BoxCollider>());
    EXPECT_FLOAT_EQ(victim->HealthOfTheEnemy, 60);
    EXPECT_EQ(victim->CountForNoOfHits, 0);
}

TEST_F(EnemyScenario, SuperPowerBlastsEveryEnemyWithinEightUnits) {
    EnemyController* near = rig->Enemy({0, 0, 5}, true, "Near");
    EnemyController* far = rig->Enemy({0, 0, 20}, true, "Far");
    near->HealthOfTheEnemy = far->HealthOfTheEnemy = 10000;
    Frames(2);
    rig->playerAnim->Play("SuperPower");
    Frames(2);
    EXPECT_LT(near->HealthOfTheEnemy, 10000 - 499);
    EXPECT_FALSE(near->PlayerWithInRange);
    EXPECT_FLOAT_EQ(far->HealthOfTheEnemy, 10000);
}

// The simpler variant.
TEST_F(EnemyScenario, TheSimplerEnemyIsNotCountedAndGoesAtOnce) {
    auto* e = rig->Enemy<game::EnemyController1>({0, 0, 3}, false);
    GameObject* go = &e->gameObject();
    Ref<game::EnemyController1> ref(e);
    Frames(2);
    e->HealthOfTheEnemy = 0;
    Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(go->GetComponent<NavMeshAgent>(), nullptr);
    EXPECT_EQ(EnemyController::NoOfEnemiesDead(), 0);
}

TEST_F(EnemyScenario, TheSimplerEnemyIsKnockedDownOnlyWhileThePlayerIsStrong) {
    auto* e = rig->Enemy<game::EnemyController1>({0, 0, 3}, false);
    e->RandmNoOfAtckLegs = 0;  // every roll is above it
    auto* body = e->GetComponent<Rigidbody>();
    Frames(2);
    rig->pc->HealthOfThePlayer = 30;
    rig->playerAnim->Play("Kick1");
    Frames(1);
    e->OnTriggerEnter(*rig->foot);
    EXPECT_FALSE(e->IsInvoking("FallFunction"));  // a weak player only makes it flinch
    Seconds(1);
    rig->pc->HealthOfThePlayer = 80;
    rig->playerAnim->Play("Kick1");
    ++rig->pc->SwingCount;  // a second kick
    Frames(1);
    e->OnTriggerEnter(*rig->foot);
    EXPECT_TRUE(e->IsInvoking("FallFunction"));
    EXPECT_FALSE(body->isKinematic());
}

TEST_F(EnemyScenario, RunningAwayIsSharedByEveryEnemyOfTheSimplerKind) {
    auto* a = rig->Enemy<game::EnemyController1>({0, 0, 3}, false, "A");
    auto* b = rig->Enemy<game::EnemyController1>({0, 0, 0.5f}, false, "B");
    auto* p1 = GameObject::Create("Escape1");
    p1->transform().SetPosition({15, 0, 15});
    auto* p2 = GameObject::Create("Escape2");
    p2->transform().SetPosition({-15, 0, 15});
    a->ToMovePos1 = &p1->transform();
    a->ToMovePos2 = &p2->transform();
    Frames(2);
    a->RunAwayFromThePLayer();
    EXPECT_EQ(EnemyRig::Key("RunningAwayFromPlayer"), 1);
    // B stands right next to the player as a guard, yet skips its close stop while A runs.
    b->navmesh->isStopped = false;
    Frames(10);
    EXPECT_FALSE(b->navmesh->isStopped);
    Seconds(4.1f);
    EXPECT_EQ(EnemyRig::Key("RunningAwayFromPlayer"), 0);
    EXPECT_TRUE(b->navmesh->isStopped);
}
