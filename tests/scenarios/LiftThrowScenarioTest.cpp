// Lifting, carrying and throwing in a small street: the checkers pick the candidate, the lift takes it into the
// holding point, the throw releases it 1.1 s later, and the thrown object's impacts knock down enemies, push
// cars, free lamps, mark trucks and crack the road. Also the faults the lift used to have: a throw asked for many
// times, a lift while carrying, the intro lowering step, two enemies felled at once, a remembered enemy or truck
// gone before its timed step.
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"
#include "tests/scenarios/LiftRig.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "gameplay/missions/CarScriptForDertroyotherObj.h"
#include "gameplay/missions/VehicleDamageCount.h"
#include "gameplay/player/PlayerKeys.h"

#include <functional>

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using game::PlayerKeys;

namespace {

class LiftThrowScenario : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
    }
    // The street with a car in reach in front of the player, plus `extra`; the checkers have seen the car.
    void Street(const std::string& scene = "Street", std::function<void()> extra = [] {}) {
        rig.Load(scene, [this, extra] {
            car = bt_test::LiftRig::Car("Car", {0, 0, 2.2f}, carDamage);
            extra();
        });
        Frames(1);
        Seconds(0.2f);
    }
    engine::Rigidbody* Body(GameObject* go) { return go->GetComponent<engine::Rigidbody>(); }
    static int Key(const char* k) { return PlayerPrefs::GetInt(k); }
    void Tap(engine::KeyCode k) {
        engine::Input::Feed(engine::InputEvent::KeyChange(k, true));
        engine::Input::Feed(engine::InputEvent::KeyChange(k, false));
        Frames(1);
    }
    // Lift, wait for the carrying pose, throw, and let the release happen.
    void LiftAndThrow() {
        rig.pc->LiftUpFunction();
        Seconds(1.5f);
        rig.pc->ThrowFunction();
        Seconds(1.15f);
    }

    // Runs frames until the car's impact component has scheduled `step` (at most 3 s); false if it never did.
    template <class Step>
    bool UntilScheduled(Step step) {
        for (int i = 0; i < 180; ++i) {
            auto* impact = car->GetComponent<game::CarScriptForDertroyotherObj>();
            if (impact && impact->IsInvoking(step)) return true;
            Frames(1);
        }
        return false;
    }

    bt_test::LiftRig rig;
    GameObject* car = nullptr;
    int carDamage = -1;
};

TEST_F(LiftThrowScenario, ACarInReachIsLiftedCarriedAndThrownForward) {
    Street();
    ASSERT_EQ(Key(PlayerKeys::CanLift), 1);
    EXPECT_EQ(rig.checker->LiftableObj.get(), car);
    EXPECT_NE(car->GetComponent<game::CarScriptForDertroyotherObj>(), nullptr);

    rig.pc->LiftUpFunction();
    EXPECT_EQ(Key(PlayerKeys::LiftedTheObject), 1);
    EXPECT_EQ(car->transform().parent(), &rig.holdingPoint->transform());
    EXPECT_TRUE(Body(car)->isKinematic());
    EXPECT_FALSE(car->GetComponent<engine::BoxCollider>()->enabled());
    Seconds(0.6f);
    // Risen into the holding point over the head; the camera pulls back while it is carried.
    EXPECT_NEAR(car->transform().position().y, 2.3f, 0.01f);
    EXPECT_FLOAT_EQ(rig.follow->distance, 4);
    EXPECT_EQ(rig.anim->GetInteger("TestForLift"), 0);
    Seconds(0.9f);  // 1.5 s after the lift: the carrying pose
    EXPECT_EQ(rig.anim->GetInteger("TestForLift"), 1);
    EXPECT_FLOAT_EQ(rig.anim->GetLayerWeight(1), 1);
    Seconds(0.2f);
    EXPECT_TRUE(rig.anim->GetCurrentAnimatorStateInfo(0).IsName("Carry"));

    rig.pc->ThrowFunction();
    EXPECT_EQ(Key(PlayerKeys::HaveTheExplosion), 1);  // a car arms its explosion
    EXPECT_EQ(rig.anim->GetInteger("LiftValue"), 2);
    EXPECT_FLOAT_EQ(rig.anim->GetLayerWeight(1), 0);
    Seconds(0.7f);
    // Wound up: drawn back over the head with the arms, then swung forward to leave the hands in front.
    EXPECT_LT(car->transform().localPosition().z, -0.6f);
    EXPECT_TRUE(rig.anim->GetCurrentAnimatorStateInfo(0).IsName("CarryWindUp"));
    Seconds(0.3f);
    EXPECT_EQ(car->transform().parent(), &rig.holdingPoint->transform());  // still held
    EXPECT_GT(car->transform().localPosition().z, 0.2f);
    EXPECT_TRUE(rig.anim->GetCurrentAnimatorStateInfo(0).IsName("Throw"));
    Seconds(0.15f);
    EXPECT_EQ(car->transform().parent(), nullptr);
    EXPECT_FALSE(Body(car)->isKinematic());
    EXPECT_NEAR(Body(car)->velocity().z, 20, 1.0f);  // forward x mass x 20
    EXPECT_EQ(Key(PlayerKeys::LiftedTheObject), 0);
    EXPECT_EQ(Key(PlayerKeys::CanLift), 0);
    EXPECT_FALSE(car->GetComponent<engine::BoxCollider>()->enabled());
    Seconds(0.4f);
    EXPECT_TRUE(car->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(rig.pc->TempForStoringLiftedObj.get(), nullptr);
    EXPECT_EQ(rig.pc->liftPhase(), game::PlayerController::LiftPhase::Free);
}

TEST_F(LiftThrowScenario, AThrownCarFellsTheEnemyItHitsAndItsBodyIsFrozenHalfASecondLater) {
    game::EnemyController* enemy = nullptr;
    Street("Street", [&] { enemy = bt_test::LiftRig::Enemy({0, 0, 10}); });
    LiftAndThrow();
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(enemy->HealthOfTheEnemy, 50);  // 150 - 100
    auto* enemyAnim = enemy->GetComponent<engine::Animator>();
    const bool falling = enemyAnim->GetCurrentAnimatorStateInfo(0).IsName("FallDown1") ||
                         enemyAnim->GetNextAnimatorStateInfo(0).IsName("FallDown1");
    EXPECT_TRUE(falling);
    EXPECT_FALSE(Body(&enemy->gameObject())->isKinematic());  // knocked loose
    EXPECT_EQ(Key(PlayerKeys::HaveTheExplosion), 0);          // the armed explosion went off on the impact
    EXPECT_TRUE(car->transform().Find("Explosion1")->gameObject().activeSelf());
    Seconds(0.6f);
    EXPECT_TRUE(Body(&enemy->gameObject())->isKinematic());
    EXPECT_EQ(Body(&enemy->gameObject())->constraints(), engine::RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(car->GetComponent<game::CarScriptForDertroyotherObj>(), nullptr);  // removed after its work
}

TEST_F(LiftThrowScenario, TwoEnemiesFelledAtOnceAreEachFrozen) {
    game::EnemyController* a = nullptr;
    game::EnemyController* b = nullptr;
    Street("Street", [&] {
        a = bt_test::LiftRig::Enemy({-0.8f, 0, 10});
        b = bt_test::LiftRig::Enemy({0.8f, 0, 10});
    });
    LiftAndThrow();
    Seconds(1.5f);
    for (auto* e : {a, b}) {
        EXPECT_FLOAT_EQ(e->HealthOfTheEnemy, 50);
        EXPECT_TRUE(Body(&e->gameObject())->isKinematic()) << "an enemy was left loose";
        EXPECT_EQ(Body(&e->gameObject())->constraints(), engine::RigidbodyConstraints::FreezeAll);
    }
}

TEST_F(LiftThrowScenario, AHitTruckLosesItsTagAFifthOfASecondLater) {
    GameObject* truck = nullptr;
    Street("Street", [&] {
        truck = bt_test::LiftRig::Prop("Truck", "TruckObj", {0, 0, 10}, {2.4f, 3, 6});
        truck->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    });
    LiftAndThrow();
    ASSERT_TRUE(UntilScheduled(&game::CarScriptForDertroyotherObj::MAkeTagFalse));
    EXPECT_TRUE(log.Contains("Hittt"));
    EXPECT_EQ(truck->tag(), "TruckObj");
    Seconds(0.25f);
    EXPECT_EQ(truck->tag(), "None");
}

TEST_F(LiftThrowScenario, ATruckOrEnemyGoneBeforeItsStepIsSkipped) {
    for (const char* what : {"Truck", "Enemy"}) {
        SCOPED_TRACE(what);
        GameObject* target = nullptr;
        Street("Street", [&] {
            target = std::string_view(what) == "Truck"
                         ? bt_test::LiftRig::Prop("Truck", "TruckObj", {0, 0, 10}, {2.4f, 3, 6})
                         : &bt_test::LiftRig::Enemy({0, 0, 10})->gameObject();
        });
        LiftAndThrow();
        const bool scheduled =
            std::string_view(what) == "Truck"
                ? UntilScheduled(&game::CarScriptForDertroyotherObj::MAkeTagFalse)
                : UntilScheduled(&game::CarScriptForDertroyotherObj::FreezeRigidBody);
        ASSERT_TRUE(scheduled);
        engine::Destroy(target);
        Seconds(1.5f);  // past the step: nothing to do, and the impact component still goes
        EXPECT_EQ(car->GetComponent<game::CarScriptForDertroyotherObj>(), nullptr);
    }
}

TEST_F(LiftThrowScenario, AThrownCarKnocksALampOverAndMakesItLiftable) {
    GameObject* lamp = nullptr;
    Street("Street", [&] { lamp = bt_test::LiftRig::Prop("Lamp", "Lamp", {0, 0, 10}, {0.3f, 4.8f, 0.3f}); });
    LiftAndThrow();
    Seconds(0.5f);
    EXPECT_EQ(lamp->tag(), "LiftableObj");
    ASSERT_NE(Body(lamp), nullptr);
    EXPECT_GT(Body(lamp)->velocity().magnitude(), 0.1f);
}

TEST_F(LiftThrowScenario, AThrownCarCracksTheRoadWhereItLands) {
    Street();
    LiftAndThrow();
    Seconds(1.0f);
    GameObject* crack = GameObject::Find("RoadCrack(Clone)");
    ASSERT_NE(crack, nullptr);
    EXPECT_NEAR(crack->transform().position().y, 0.1f, 0.05f);
    EXPECT_GT(crack->transform().position().z, 6);
}

TEST_F(LiftThrowScenario, AnEnemyNextToTheCarrierForcesExactlyOneReleaseAndOneAward) {
    carDamage = 300;
    game::EnemyController* enemy = nullptr;
    Street("Street", [&] { enemy = bt_test::LiftRig::Enemy({2.5f, 0, 0}); });
    rig.pc->IsDestructionLevel = true;
    rig.pc->LiftUpFunction();
    Seconds(1.3f);  // the enemy asks for the throw every frame from the first one on
    EXPECT_EQ(Key(PlayerKeys::LiftedTheObject), 0);
    Seconds(0.1f);
    EXPECT_EQ(rig.pc->CountForDestrruction, 100);
    EXPECT_EQ(car->GetComponent<game::VehicleDamageCount>()->DamageCount, 200);
    EXPECT_NEAR(Body(car)->velocity().z, 20, 1.0f);  // one impulse
    (void)enemy;
}

TEST_F(LiftThrowScenario, ASecondLiftWhileCarryingDoesNothing) {
    GameObject* other = nullptr;
    Street("Street", [&] { other = bt_test::LiftRig::Car("Other", {6, 0, 0}); });
    rig.pc->LiftUpFunction();
    Seconds(0.2f);
    rig.checker->LiftableObj = other;  // another candidate offered while carrying
    rig.pc->LiftUpFunction();
    Seconds(0.5f);
    EXPECT_EQ(rig.pc->TempForStoringLiftedObj.get(), car);
    EXPECT_EQ(other->transform().parent(), nullptr);
    EXPECT_FALSE(Body(other)->isKinematic());
    EXPECT_TRUE(other->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(LiftThrowScenario, TheIntroLoweringMovesTheCarriedObjectNotTheCandidate) {
    GameObject* other = nullptr;
    Street("Street", [&] { other = bt_test::LiftRig::Car("Other", {6, 0, 0}); });
    rig.pc->Throwlevel = true;
    rig.pc->IsIntroLevel = true;
    rig.pc->LiftUpFunction();
    Seconds(0.47f);
    const Vector3 held = car->transform().localPosition();
    const Vector3 away = other->transform().position();
    rig.checker->LiftableObj = other;
    Seconds(0.1f);
    EXPECT_NEAR(car->transform().localPosition().y, held.y - 0.0099f, 1e-4f);
    EXPECT_LT(Vector3::Distance(other->transform().position(), away), 1e-3f);
}

TEST_F(LiftThrowScenario, AQuickThrowLeavesNoCarryingPoseBehind) {
    Street();
    rig.pc->LiftUpFunction();
    Seconds(0.1f);
    rig.pc->ThrowFunction();
    Seconds(2.0f);  // past the release and past the carrying step of the lift
    EXPECT_EQ(rig.anim->GetInteger("TestForLift"), 2);
    EXPECT_FLOAT_EQ(rig.anim->GetLayerWeight(1), 0);
}

TEST_F(LiftThrowScenario, ACarriedObjectDestroyedMeanwhileStillEndsTheCarry) {
    Street();
    rig.pc->LiftUpFunction();
    Seconds(0.5f);
    engine::Destroy(car);
    Seconds(0.1f);
    rig.pc->ThrowFunction();
    Seconds(1.6f);
    EXPECT_EQ(Key(PlayerKeys::LiftedTheObject), 0);
    EXPECT_EQ(rig.pc->liftPhase(), game::PlayerController::LiftPhase::Free);
}

TEST_F(LiftThrowScenario, AStreetPropIsMadeLiftableFirstAndThenBecomesTheCandidate) {
    GameObject* hydrant = nullptr;
    rig.Load("Street", [&] {
        hydrant = bt_test::LiftRig::Prop("Hydrant", "LiftableStreetProp", {0, 0, 1.2f}, {0.4f, 0.8f, 0.4f});
    });
    Frames(1);
    Seconds(0.2f);
    EXPECT_EQ(hydrant->tag(), "LiftableObj");
    ASSERT_NE(Body(hydrant), nullptr);
    EXPECT_FLOAT_EQ(Body(hydrant)->mass(), 1000);
    EXPECT_EQ(rig.checker->LiftableObj.get(), hydrant);
    EXPECT_EQ(Key(PlayerKeys::CanLift), 1);
}

TEST_F(LiftThrowScenario, ALiftableObjectLeavingClearsTheCandidate) {
    Street();
    ASSERT_EQ(Key(PlayerKeys::CanLift), 1);
    Body(car)->SetIsKinematic(true);
    car->transform().SetPosition({20, 0, 20});
    Seconds(0.1f);
    EXPECT_EQ(rig.checker->LiftableObj.get(), nullptr);
    EXPECT_EQ(Key(PlayerKeys::CanLift), 0);
    EXPECT_EQ(Key(PlayerKeys::TempForLiftingObj), 0);
}

TEST_F(LiftThrowScenario, DeveloperKeysCLiftsAndVThrowsWithoutTheAward) {
    carDamage = 100;
    Street();
    rig.pc->IsDestructionLevel = true;
    rig.pc->Throwlevel = true;
    Tap(engine::KeyCode::C);
    EXPECT_EQ(Key(PlayerKeys::LiftedTheObject), 1);
    EXPECT_FALSE(rig.pc->IsInvoking(&game::PlayerController::MakeYPosSet));  // no re-seating
    Seconds(1.5f);
    Tap(engine::KeyCode::V);
    EXPECT_TRUE(log.Contains("CanHaveTheExplosionEffect"));
    EXPECT_EQ(Key(PlayerKeys::HaveTheExplosion), 1);
    Seconds(1.2f);
    EXPECT_EQ(car->transform().parent(), nullptr);
    EXPECT_EQ(rig.pc->CountForDestrruction, 0);
    EXPECT_EQ(car->GetComponent<game::VehicleDamageCount>()->DamageCount, 100);
}

}  // namespace

namespace {

TEST_F(LiftThrowScenario, InTheIntroTheFirstCandidateAsksForTheLiftHelpOnce) {
    Street("IntroLevel");
    EXPECT_EQ(Key(PlayerKeys::ShowingLiftIcon), 2);
    EXPECT_EQ(Key(PlayerKeys::CheckingForIntroPopup), 2);
    PlayerPrefs::SetInt(PlayerKeys::ShowingLiftIcon, 3);  // the help went on
    Seconds(0.2f);
    EXPECT_EQ(Key(PlayerKeys::ShowingLiftIcon), 3);
}

TEST_F(LiftThrowScenario, TheArmedExplosionIsDisarmedOneAndAHalfSecondsAfterTheRelease) {
    Street();
    Body(car)->SetUseGravity(false);  // it flies on without touching anything
    rig.pc->LiftUpFunction();
    Seconds(0.5f);
    rig.pc->ThrowFunction();
    Seconds(1.15f);
    EXPECT_EQ(Key(PlayerKeys::HaveTheExplosion), 1);
    Seconds(1.5f);
    EXPECT_EQ(Key(PlayerKeys::HaveTheExplosion), 0);
    EXPECT_FALSE(car->transform().Find("Explosion1")->gameObject().activeSelf());
}

}  // namespace
