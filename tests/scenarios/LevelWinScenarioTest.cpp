// Each level won through its own rules, played from its content: the task popup closed through its button,
// enemies woken by their zones and killed by the player's punches landing through physics, a health box walked
// into, the key revealed by the mission manager and taken, the destination reached and "Levelcomplete" asked
// for two seconds later.
#include "tests/scenarios/LevelPlay.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "gameplay/hud/UiManager.h"
#include "gameplay/missions/CountForTruckHit.h"
#include "gameplay/missions/GameManagerScript.h"
#include "gameplay/missions/VehicleDamageCount.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

namespace {

// The throw of a lifted object as it leaves the player's hands: tagged "LiftableObj", set loose and flung at
// the target, so that it strikes it through physics and the target's own collision counts the hit (the lift
// that comes before is the lift scenarios' business).
void Throw(const char* propPath, GameObject* target) {
    GameObject* prop = GameObject::Find(propPath);
    ASSERT_NE(prop, nullptr) << propPath;
    auto* body = prop->GetComponent<engine::Rigidbody>();
    if (!body) body = prop->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(false);
    body->SetConstraints(engine::RigidbodyConstraints::None);
    prop->SetTag("LiftableObj");
    const Vector3 aim = target->transform().position() + Vector3(0, 1.5f, 0);
    // From the player's side of the target, four metres out (a throw from closer in or further off flies the same).
    Vector3 side(1, 0, 0);
    if (GameObject* p = GameObject::Find("Player")) {
        side = p->transform().position() - target->transform().position();
        side.y = 0;
        side = side.normalized();
    }
    const Vector3 from = aim + side * 4.0f + Vector3(0, 0.3f, 0);
    body->SetPosition(from);
    prop->transform().SetPosition(from);
    body->SetVelocity((aim - from).normalized() * 16.0f);
}

// A car wrecked as the player's hits and throws leave it: its damage counter at 0.
void Wreck(const char* carPath) {
    GameObject* car = GameObject::Find(carPath);
    ASSERT_NE(car, nullptr) << carPath;
    auto* damage = car->GetComponent<game::VehicleDamageCount>();
    ASSERT_NE(damage, nullptr) << carPath << " has no damage counter";
    damage->DamageCount = 0;
}

int Hits() { return game::CountForTruckHit::NoOfHits(); }

// The damage counters of the scene's cars and props added up.
int DamageInScene() {
    int total = 0;
    for (auto* d : engine::FindObjectsOfType<game::VehicleDamageCount>()) total += d->DamageCount;
    return total;
}


class LevelWin : public bt_test::LevelPlay {
protected:
    game::GameManagerScript* Manager() { return game::GameManagerScript::Find(); }
    static int Kills() { return game::EnemyController::NoOfEnemiesDead(); }
    // Enemies awake and alive.
    static int NearestEnemyCount() {
        int n = 0;
        for (auto* e : engine::FindObjectsOfType<game::EnemyController>()) n += e->HealthOfTheEnemy > 0 ? 1 : 0;
        return n;
    }
    // Lifts the street prop in front of `standAt` (facing `faceTo`) with the HUD's "LiftUp", carries it to
    // `throwFrom` and throws it at `target` with "Throw". Only what the player struck or lifted from the street
    // counts on a target; a thrown car does not.
    void LiftCarryAndThrow(Vector3 standAt, Vector3 faceTo, Vector3 throwFrom, GameObject* target) {
        ASSERT_TRUE(WalkTo(standAt, 0.4f, 30)) << "could not reach the prop";
        player->transform().LookAt({faceTo.x, Me().y, faceTo.z});
        ASSERT_TRUE(PlayUntil([] { return PlayerPrefs::GetInt("CanLift") == 1; }, 2)) << "the prop is out of reach";
        auto* hud = engine::FindObjectOfType<game::UiManager>();
        hud->ButtonActions("LiftUp");
        ASSERT_TRUE(PlayUntil([] { return PlayerPrefs::GetInt("LiftedTheObject") == 1; }, 2)) << "no lift";
        Seconds(1.0f);
        ASSERT_TRUE(WalkTo(throwFrom, 0.5f, 30)) << "could not carry the prop there";
        const Vector3 aim = target->transform().position();
        player->transform().LookAt({aim.x, Me().y, aim.z});
        hud->ButtonActions("Throw");
    }
    // The key, from where the rules revealed it, taken; then the destination, shown by the taken key, reached.
    void TakeKeyAndFinish(const char* keyPath, const char* destPath) {
        GameObject* key = GameObject::Find(keyPath);
        ASSERT_NE(key, nullptr) << "the key was not revealed";
        const Vector3 keyAt = key->transform().position();
        EXPECT_FALSE(Active(destPath)) << "the destination shows before the key is taken";
        ASSERT_TRUE(WalkTo(keyAt, 0.3f, 60)) << "could not reach the key";
        ASSERT_TRUE(PlayUntil([] { return PlayerPrefs::GetInt("CanShowkey") == 1; }, 2));
        ASSERT_TRUE(PlayUntil([&] { return Active(destPath); }, 1)) << "the taken key did not show the destination";
        const Vector3 destAt = GameObject::Find(destPath)->transform().position();
        ASSERT_TRUE(WalkTo(destAt, 0.3f, 60)) << "could not reach the destination";
        ASSERT_TRUE(PlayUntil([&] { return Loaded("Levelcomplete"); }, 3)) << "the level did not end won";
        EXPECT_FALSE(Loaded("LevelFail"));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
};

TEST_F(LevelWin, Level1MarksItsFirstTaskFromTheStartingHelpAndShowsTheKeyAtThreeKills) {
    Load("Level1");
    EXPECT_TRUE(Active("/Canvas/TaskPopup")) << "the level opens with its task popup";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The help chain: the task popup, then the starting help, whose close marks task 1 with its popup.
    ASSERT_TRUE(PlayUntil([] { return Active("/Canvas/HUD/TaskPanel/Task1/Done"); }, 5));
    EXPECT_FALSE(Active("/Canvas/HUD/TaskPanel/Task1/Lock"));
    ASSERT_TRUE(PlayUntil([] { return !Active("/Canvas/FirstTaskPopup"); }, 3));
    EXPECT_FALSE(Active("/Pickups/Key"));
    ASSERT_TRUE(FightAlong({{0, 0, 0}, {0, 0, 20}, {0, 0, 30}}, [] { return Kills() >= 2; }));
    EXPECT_FALSE(GameObject::Find("Key")) << "the key shows before the third kill";
    ASSERT_TRUE(FightAlong({{0, 0, 20}, {0, 0, 30}}, [] { return Kills() >= 3; }));
    ASSERT_TRUE(PlayUntil([] { return GameObject::Find("Key") != nullptr; }, 1));
    TakeKeyAndFinish("Key", "/Pickups/Destination");
}

TEST_F(LevelWin, Level2NeedsFiveKillsAndAHealthBoxForItsKey) {
    Load("Level2");
    // The health box first: task 2 turns, no key yet.
    ASSERT_TRUE(WalkTo(GameObject::Find("/Pickups/HealthBox1")->transform().position(), 0.3f, 30));
    ASSERT_TRUE(PlayUntil([] { return Active("/Canvas/HUD/TaskPanel/Task2/Done"); }, 2));
    EXPECT_FALSE(Active("/Canvas/HUD/TaskPanel/Task1/Done"));
    ASSERT_TRUE(FightAlong({{50, 0, 0}, {25, 0, 0}, {10, 0, 0}}, [] { return Kills() >= 4; }));
    EXPECT_FALSE(GameObject::Find("Key"));
    ASSERT_TRUE(FightAlong({{15, 0, 0}, {10, 0, 0}}, [] { return Kills() >= 5; }));
    ASSERT_TRUE(PlayUntil([] { return Active("/Canvas/HUD/TaskPanel/Task1/Done"); }, 1));
    EXPECT_EQ(Manager()->NoOfTasksCompleted, 2);
    ASSERT_TRUE(PlayUntil([] { return GameObject::Find("Key") != nullptr; }, 1));
    TakeKeyAndFinish("Key", "/Pickups/Destination");
}

TEST_F(LevelWin, Level7CompletesItsTaskAtEightKillsAndCountsAgainFromZero) {
    Load("Level7");
    ASSERT_TRUE(Active("/Pickups/Key")) << "the level's key lies in the street from the start";
    ASSERT_TRUE(FightAlong({{-30, 0, 60}, {-8, 0, 60}, {18, 0, 60}},
                           [] { return Active("/Canvas/HUD/TaskPanel/Task1/Done"); }));
    EXPECT_LT(Kills(), 8) << "the kill count restarts at eight";
    TakeKeyAndFinish("/Pickups/Key", "/Pickups/Destination");
}

// The truck waits out of sight until the player reaches its street; six thrown objects wreck it, with the gang
// coming in waves at the first, third and fifth hit; the two orange cars wrecked as well show the key where it
// lies, without a sound, and mark task 2.
TEST_F(LevelWin, Level9IsWonByWreckingTheTruckWithThrowsAndBothOrangeCars) {
    Load("Level9");
    EXPECT_FALSE(Active("/Truck")) << "the truck shows before the player reaches its street";
    ASSERT_TRUE(FightAlong({{-88, 0, 0}, {-86, 0, 0}}, [] { return Active("/Truck") && Kills() >= 2; }));
    ASSERT_TRUE(Active("/Canvas/HUD/TruckHealth")) << "the truck's health bar comes with it";
    GameObject* truck = GameObject::Find("/Truck");
    auto* bar = GameObject::Find("/Canvas/HUD/TruckHealth/Fill")->GetComponent<engine::Image>();
    const char* props[] = {"/Town/Cone1", "/Town/Cone2", "/Town/Bin1", "/Town/Bin2", "/Town/Bench1", "/Town/Mailbox1"};
    const struct {
        int hits;
        bool wave1, wave2, wave3;
    } waves[] = {{1, true, false, false}, {2, true, false, false}, {3, true, true, false},
                 {4, true, true, false},  {5, true, true, true},   {6, true, true, true}};
    for (int i = 0; i < 6; ++i) {
        if (i == 0) {
            ASSERT_NO_FATAL_FAILURE(LiftCarryAndThrow({-90, 0, 4.4f}, {-90, 0, 10}, {-82, 0, 1}, truck));
        } else {
            Throw(props[i], truck);
        }
        ASSERT_TRUE(PlayUntil([&] { return Hits() == i + 1; }, 2)) << "throw " << i + 1 << " did not hit";
        Step();
        EXPECT_EQ(Active("/Enemies/Wave1"), waves[i].wave1) << "after hit " << i + 1;
        EXPECT_EQ(Active("/Enemies/Wave2"), waves[i].wave2) << "after hit " << i + 1;
        EXPECT_EQ(Active("/Enemies/Wave3"), waves[i].wave3) << "after hit " << i + 1;
        if (GameObject* thrown = GameObject::Find(props[i])) {  // (the lifted one left the street's list)
            EXPECT_EQ(thrown->tag(), "None") << "a thrown object counts once";
        }
        if (i < 5) {
            EXPECT_NEAR(bar->fillAmount, 1.0f - (i + 1) / 6.0f, 1e-4f) << "the truck's bar after hit " << i + 1;
            EXPECT_FALSE(Active("/Canvas/HUD/TaskPanel/Task1/Done"));
        }
    }
    EXPECT_TRUE(Active("/Canvas/HUD/TaskPanel/Task1/Done"));
    EXPECT_FALSE(Active("/Canvas/HUD/TruckHealth"));
    EXPECT_TRUE(Active("/Truck/Blast"));
    EXPECT_EQ(Manager()->NoOfTasksCompleted, 1);
    ASSERT_TRUE(PlayUntil([] { return !Active("/Truck"); }, 2)) << "the wrecked truck stays";
    EXPECT_FALSE(Active("/Pickups/Key"));
    Wreck("/Town/TargetCar1");
    Step();
    Step();
    EXPECT_FALSE(Active("/Pickups/Key")) << "one car is not enough";
    EXPECT_FALSE(Active("/Canvas/HUD/TaskPanel/Task2/Done"));
    Wreck("/Town/TargetCar2");
    ASSERT_TRUE(PlayUntil([] { return Active("/Pickups/Key"); }, 1));
    EXPECT_TRUE(Active("/Canvas/HUD/TaskPanel/Task2/Done"));
    EXPECT_EQ(GameObject::Find("/Pickups/Key")->transform().parent(), &GameObject::Find("/Pickups")->transform())
        << "the key shows where it lies";
    ASSERT_TRUE(FightAlong({{-62, 0, 0}, {-55, 0, -4}}, [] { return NearestEnemyCount() == 0; }, 240));
    TakeKeyAndFinish("/Pickups/Key", "/Pickups/Destination");
}

// Level10's truck gives up its key on the fifth throw (the other way to the key is the destruction score).
TEST_F(LevelWin, Level10ShowsTheKeyOnTheTrucksFinalHit) {
    Load("Level10");
    ASSERT_TRUE(FightAlong({{70, 0, 60}, {57, 0, 60}}, [] { return Kills() >= 2 && Active("/Canvas/HUD/TruckHealth"); }));
    GameObject* truck = GameObject::Find("/Truck");
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(Active("/Canvas/HUD/TruckHealth"));
    // The first hit the way a player makes it: a bin lifted from the pavement, carried up the street and thrown
    // with the HUD's buttons.
    ASSERT_NO_FATAL_FAILURE(LiftCarryAndThrow({80, 0, 64.4f}, {80, 0, 70}, {51, 0, 61}, truck));
    ASSERT_TRUE(PlayUntil([] { return Hits() == 1; }, 4)) << "the thrown bin missed the truck";
    const char* props[] = {"/Town/Bin2", "/Town/Bench1", "/Town/Mailbox1", "/Town/Cone1"};
    for (int i = 1; i < 5; ++i) {
        EXPECT_FALSE(Active("/Pickups/Key")) << "the key shows before the final hit";
        Throw(props[i - 1], truck);
        ASSERT_TRUE(PlayUntil([&] { return Hits() == i + 1; }, 2)) << "throw " << i + 1 << " did not hit";
    }
    ASSERT_TRUE(PlayUntil([] { return Active("/Pickups/Key"); }, 1));
    ASSERT_TRUE(WalkTo({50, 0, 57}, 1.0f, 30)) << "could not pass the truck";
    ASSERT_TRUE(WalkTo({38, 0, 57}, 1.0f, 30)) << "could not pass the truck";
    TakeKeyAndFinish("/Pickups/Key", "/Pickups/Destination");
}

// Level3: five of the gang beaten mark task 1 and reopen the task popup once (its close records it as seen);
// damage worth 100 points marks task 2, shows the key and blows the yellow car up 3.5 s later.
TEST_F(LevelWin, Level3NeedsFiveKillsAndTheDamageForItsKey) {
    Load("Level3");
    ASSERT_TRUE(FightAlong({{3.5f, 0, 30}, {3.5f, 0, 14}, {0, 0, 8}, {0, 0, 2}}, [] { return Kills() >= 5; }))
        << Kills() << " kills at " << Me().x << "," << Me().z;
    Frames(1);
    EXPECT_TRUE(Active("/Canvas/TaskPopup")) << "the task popup reopens once at the fifth kill";
    EXPECT_EQ(PlayerPrefs::GetInt("TempForIngameAd"), 1);
    EXPECT_TRUE(Active("/Canvas/HUD/TaskPanel/Task1/Done"));
    EXPECT_EQ(Manager()->NoOfTasksCompleted, 1);
    Step();
    EXPECT_FALSE(Active("/Canvas/TaskPopup"));
    EXPECT_EQ(PlayerPrefs::GetInt("TempAd2"), 1) << "closing it records it as seen";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(GameObject::Find("Key"));
    player->ThrowDestructionAward();  // a counted throw
    ASSERT_TRUE(PlayUntil([] { return GameObject::Find("Key") != nullptr; }, 1));
    EXPECT_TRUE(Active("/Canvas/HUD/TaskPanel/Task2/Done"));
    EXPECT_EQ(Manager()->NoOfTasksCompleted, 2);
    ASSERT_TRUE(PlayUntil([] { return !Active("/Town/TargetCar"); }, 4)) << "the yellow car did not blow up";
    TakeKeyAndFinish("Key", "/Pickups/Destination");
}

// The destruction levels: the scene hands the player its groups and key; the score brings the groups out and,
// at the level's figure, the key with task 1.
struct DestructionCase {
    const char* scene;
    int threshold;
    size_t groups;
};
class DestructionWin : public LevelWin, public ::testing::WithParamInterface<DestructionCase> {};

TEST_P(DestructionWin, TheScoreBringsOutTheGangAndAtItsFigureTheKeyWithTask1) {
    const DestructionCase& c = GetParam();
    Load(c.scene);
    EXPECT_TRUE(player->IsDestructionLevel);
    ASSERT_TRUE(player->KeyObject);
    EXPECT_EQ(player->KeyObject.get(), Manager()->KEyObj.get()) << "one key in every field that names it";
    EXPECT_FALSE(player->KeyObject->activeSelf());
    ASSERT_EQ(player->EnemyObjects.size(), c.groups);
    for (const auto& g : player->EnemyObjects) {
        ASSERT_TRUE(g);
        EXPECT_FALSE(g->activeSelf()) << g->name() << " is out before its figure";
        EXPECT_GT(g->transform().childCount(), 0) << g->name() << " is empty";
    }
    EXPECT_GT(DamageInScene(), c.threshold) << "the street cannot be wrecked for the figure";
    Step();  // the task popup closed
    player->ThrowDestructionAward();  // a counted throw
    for (int score = 200; score <= c.threshold; score += 100) {
        Step();
        EXPECT_FALSE(Active("/Pickups/Key")) << "the key shows at " << score - 100;
        player->ThrowDestructionAward();
    }
    ASSERT_TRUE(PlayUntil([] { return Active("/Pickups/Key"); }, 1));
    EXPECT_TRUE(Active("/Canvas/HUD/TaskPanel/Task1/Done"));
    for (const auto& g : player->EnemyObjects) EXPECT_TRUE(g->activeSelf()) << g->name();
    // The gang that came out stands between the player and the key: fought on the way.
    const Vector3 key = GameObject::Find("/Pickups/Key")->transform().position();
    ASSERT_TRUE(FightAlong({key}, [&] { return PlayerPrefs::GetInt("CanShowkey") == 1 || Vector3::Distance(Me(), key) < 1.5f; }))
        << "stuck at " << Me().x << "," << Me().z;
    TakeKeyAndFinish("/Pickups/Key", "/Pickups/Destination");
}

INSTANTIATE_TEST_SUITE_P(Levels, DestructionWin,
                         ::testing::Values(DestructionCase{"Level4", 500, 4}, DestructionCase{"Level6", 500, 4},
                                           DestructionCase{"Level8", 800, 7}, DestructionCase{"Level10", 500, 2}),
                         [](const auto& info) { return std::string(info.param.scene); });

struct AssistantCase {
    const char* scene;
    int deaths;       // runs of the level that ended in a death so far
    float stamina;    // the assistant's damage per hit then
};

class AssistantWin : public LevelWin, public ::testing::WithParamInterface<AssistantCase> {};

TEST_P(AssistantWin, TheMeetingPausesUntilContinueAndTheAssistantsDeathShowsTheKeyInPlace) {
    const AssistantCase& c = GetParam();
    PlayerPrefs::SetInt("NoOfTimeAssistant2LevelPlayed", c.deaths);
    Load(c.scene);
    GameObject* boss = GameObject::Find("/Enemies/Boss/Assistant");
    EXPECT_EQ(boss, nullptr) << "the assistant sleeps until its zone";
    const Vector3 spot = GameObject::Find("Meeting")->transform().position();
    // Walk up to the assistant; the meeting freezes the game on "Continue", which the player presses.
    bool paused = false;
    for (int i = 0; i < 60 * 60 && !paused; ++i) {
        Steer(spot);
        player->HealthOfThePlayer = 100;
        if (GameObject* b = GameObject::Find("/Canvas/TaskPopup/Frame/Close"))
            b->GetComponent<engine::Button>()->Press();
        Frames(1);
        paused = Active("/Canvas/Continue");
    }
    ASSERT_TRUE(paused) << "no meeting pause";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("CanShowPause"), 0) << "the meeting holds the pause panel back";
    auto* assistant = GameObject::Find("/Enemies/Boss/Assistant")->GetComponent<game::EnemyController>();
    EXPECT_FLOAT_EQ(assistant->StaminaOfTheEnemy, c.stamina);
    Step();  // presses "Continue"
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Active("/Pickups/Key"));
    ASSERT_TRUE(FightAlong({spot}, [] { return Active("/Canvas/HUD/TaskPanel/Task1/Done"); }));
    ASSERT_TRUE(Active("/Pickups/Key")) << "the key shows where it lies";
    TakeKeyAndFinish("/Pickups/Key", "/Pickups/Destination");
}

INSTANTIATE_TEST_SUITE_P(Levels, AssistantWin,
                         ::testing::Values(AssistantCase{"AssistantLevel1", 0, 6.0f},
                                           AssistantCase{"AssistantLevel2", 0, 2.0f},
                                           AssistantCase{"AssistantLevel2", 1, 0.5f}),
                         [](const auto& info) {
                             return std::string(info.param.scene) + "After" + std::to_string(info.param.deaths) +
                                    "Deaths";
                         });

}  // namespace
