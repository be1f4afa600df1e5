// The campaign's later levels, each won from its content through its own rules: enemies woken by their zones
// and beaten by the player's punches, street junk and cars lifted and thrown with the player's own lift and
// throw (the thrown object strikes the target through physics and the objective counts it), the key revealed
// by the level's rule and taken, the destination reached and "Levelcomplete" asked for. "Level17" is also lost
// through its guarded spot. One table holds the levels; each row says how its level is won.
#include "tests/scenarios/LevelPlay.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "frontend/levels/SlotTable.h"
#include "gameplay/enemies/EnemyZones.h"
#include "gameplay/enemies/NoOfTimesAssistantLevelPlayed.h"
#include "gameplay/hud/HudHold.h"
#include "gameplay/missions/CountForTruckHit.h"
#include "gameplay/missions/GameManagerScript.h"
#include "gameplay/player/PlayerKeys.h"

#include <functional>

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

namespace {

class Campaign : public bt_test::LevelPlay {
public:
    static game::GameManagerScript* Manager() { return game::GameManagerScript::Find(); }
    static int Hits() { return game::CountForTruckHit::NoOfHits(); }
    static bool Shown(const char* path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    static Vector3 At(const char* path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->transform().position() : Vector3::zero();
    }

    void Face(Vector3 target) {
        target.y = Me().y;
        player->transform().LookAt(target);
    }

    // Walks up to the object at `path` (a car from its nearer long side), lifts it with the player's lift once the
    // lift checker offers it, turns to `target` and throws it there. With `aimAt`, the player carries the object
    // to throwing range of that object first (a throw flies some 8 to 14 m before it drops) and aims at where it
    // is then. False when the object could not be lifted.
    bool Throw(const char* path, Vector3 target, const char* aimAt = nullptr) {
        GameObject* obj = GameObject::Find(path);
        if (!obj) return false;
        const Vector3 at = obj->transform().position();
        if (obj->CompareTag("CarObj")) {
            Vector3 side = obj->transform().right();
            if (Vector3::Dot(Me() - at, side) < 0) side = side * -1.0f;
            if (!WalkTo(at + side * 2.4f, 0.4f, 40)) return false;
        } else if (!WalkTo(at, 1.7f, 40)) {
            return false;
        }
        Face(at);
        if (!PlayUntil([] { return PlayerPrefs::GetInt(game::PlayerKeys::CanLift) == 1; }, 2)) return false;
        player->LiftUpFunction();
        if (!PlayUntil([] { return PlayerPrefs::GetInt(game::PlayerKeys::LiftedTheObject) == 1; }, 1)) return false;
        PlayUntil([] { return false; }, 1.5f);
        if (aimAt) {
            PlayUntil([&] {
                Vector3 d = At(aimAt) - Me();
                d.y = 0;
                if (d.magnitude() <= 11) return true;
                Steer(At(aimAt));
                return false;
            }, 15);
            game::NewTouch::InputVector() = Vector3::zero();
            target = At(aimAt);
        }
        Face(target);
        Step();
        player->ThrowFunction();
        PlayUntil([] { return false; }, 2.0f);
        return true;
    }
    // A car thrown over the pavement it stands by, away from the street.
    bool ThrowCar(const char* path) {
        GameObject* car = GameObject::Find(path);
        if (!car) return false;
        const Vector3 at = car->transform().position();
        Vector3 out = car->transform().right();
        if (Vector3::Dot(Me() - at, out) > 0) out = out * -1.0f;
        return Throw(path, at + out * 10.0f);
    }
    int Score() const { return player->CountForDestrruction; }
    static int Kills() { return game::EnemyController::NoOfEnemiesDead(); }

    // Beats whatever is awake within reach of `spot`.
    void ClearAround(Vector3 spot, float seconds = 60) {
        FightAlong({spot}, [this, spot] {
            auto* e = NearestEnemy();
            return !e || Vector3::Distance(e->transform().position(), spot) > 16;
        }, seconds);
    }

    // The key from wherever the rules revealed it, then the destination it shows, then the results.
    void Finish(const char* keyPath = "Key") {
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // The fight may have carried the player over the key already.
        if (PlayerPrefs::GetInt("CanShowkey") != 1) {
            ASSERT_TRUE(PlayUntil([&] { return Shown(keyPath); }, 2)) << "the key was not revealed";
            EXPECT_FALSE(Shown("/Pickups/Destination")) << "the destination shows before the key is taken";
            const Vector3 keyAt = At(keyPath);
            FightAlong({keyAt}, [] { return PlayerPrefs::GetInt("CanShowkey") == 1; }, 60);
            ASSERT_TRUE(PlayUntil([&] {
                Steer(keyAt);
                return PlayerPrefs::GetInt("CanShowkey") == 1;
            }, 90)) << "could not take the key; stopped at " << Me().x << ", " << Me().z;
            game::NewTouch::InputVector() = Vector3::zero();
        }
        ASSERT_TRUE(PlayUntil([] { return Shown("/Pickups/Destination"); }, 1));
        ASSERT_TRUE(WalkTo(At("/Pickups/Destination"), 0.3f, 90)) << "could not reach the destination";
        ASSERT_TRUE(PlayUntil([&] { return Loaded("Levelcomplete"); }, 3)) << "the level did not end won";
        EXPECT_FALSE(Loaded("LevelFail"));
    }

    // Each level's rules up to its key.
    void WinLevel11() {
        // The two red shirts by the truck hold the key: it shows where it lies once both are gone.
        ASSERT_TRUE(FightAlong({{30, 0, 0}, {40, 0, 1}, {56, 0, 0}}, [] { return Manager()->TempCount >= 2; }));
        ASSERT_TRUE(PlayUntil([] { return Shown("/Pickups/Key"); }, 1));
        EXPECT_TRUE(Shown("/Canvas/HUD/TaskPanel/Task2/Done"));
        EXPECT_FALSE(Shown("/Canvas/HUD/TaskPanel/Task1/Done"));
        // Five pieces of street junk thrown at the truck; the waves come at 1, 2, 4 and 5 hits.
        HitUntil(5, "/Truck", {"/Junk/Cone3", "/Junk/Cone1", "/Junk/Cone2", "/Junk/Bin1", "/Junk/Bin2", "/Junk/Bin3",
                               "/Junk/Mailbox1", "/Junk/Bench1"});
        if (HasFatalFailure()) return;
        EXPECT_TRUE(Shown("/Canvas/HUD/TaskPanel/Task1/Done"));
        EXPECT_TRUE(Shown("/Enemies/Wave4"));
        EXPECT_FALSE(Shown("/Canvas/TargetBar"));
        for (const char* car : {"/GangCars/Car1", "/GangCars/Car3", "/GangCars/Car5"}) EXPECT_FALSE(Shown(car));
        ClearAround(Me());
        // Back to the north lane, clear of the wrecked truck, for the key and the way out east.
        ASSERT_TRUE(WalkTo({54, 0, 3}, 1.0f, 30));
    }

    void WinLevel12() {
        // Eight cars thrown: $80000 of damage shows the key; the groups join at 200, 400, 500 and 700.
        WreckUntil(800, {"/Town/ParkedCars/Car8", "/Town/ParkedCars/Car2", "/Town/Car16", "/Town/Car15",
                         "/Town/ParkedCars/Car7", "/Town/ParkedCars/Car1", "/Town/Car18", "/Town/Car17", "/Town/Car19",
                         "/Town/ParkedCars/Car6"},
                   [this] {
                       EXPECT_EQ(Shown("/Enemies/Group0"), Score() >= 200);
                       EXPECT_EQ(Shown("/Enemies/Group3"), Score() >= 700);
                       EXPECT_EQ(Shown("/Pickups/Key"), Score() >= 800);
                   });
        EXPECT_TRUE(Shown("/Canvas/HUD/TaskPanel/Task1/Done"));
        ClearAround(Me());
    }

    void WinLevel13() {
        ASSERT_TRUE(FightAlong({{0, 0, -22}, {0, 0, -14}}, [] { return Kills() >= 2; })) << "the guards";
        EXPECT_FALSE(Shown("/Statue/Key"));
        EXPECT_EQ(PlayerPrefs::GetInt("CountForCarsDamaged"), 0) << "no car starts wrecked";
        // One thrown car is a wreck: the task turns and the statue's key comes loose where it stands.
        ASSERT_TRUE(ThrowCar("/Town/Car17"));
        ASSERT_TRUE(PlayUntil([] { return Shown("/Canvas/HUD/TaskPanel/Task1/Done"); }, 1));
        GameObject* key = GameObject::Find("Key");
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->transform().parent(), nullptr) << "the key is detached from the statue";
        ClearAround(Me());
    }

    // Throws the cars at `paths` in turn until the score reaches `score`, beating the groups it wakes between
    // throws; `check` is asked after every throw.
    void WreckUntil(int score, std::initializer_list<const char*> paths, const std::function<void()>& check) {
        for (const char* car : paths) {
            if (Score() >= score) break;
            ASSERT_TRUE(ThrowCar(car)) << car << " could not be lifted";
            check();
            ClearAround(Me());
        }
        ASSERT_GE(Score(), score) << "the cars ran out";
        EXPECT_EQ(GameObject::Find("/Canvas/DestructionScore/DestroyedAmount")->GetComponent<engine::Text>()->text,
                  "$" + std::to_string(Score() * 100));
    }

    void WinLevel14() {
        WreckUntil(1000, {"/Town/Car15", "/Town/Car16", "/Town/Car17", "/Town/Car18", "/Town/Car19", "/Town/Car20",
                          "/Town/Car21", "/Town/Car22", "/Town/Car23", "/Town/Car24", "/Town/Car25", "/Town/Car26"},
                   [this] {
                       EXPECT_EQ(Shown("/Enemies/Group1"), Score() >= 500);
                       EXPECT_EQ(Shown("/Enemies/Group2"), Score() >= 800);
                       EXPECT_EQ(Shown("/Pickups/Key"), Score() >= 1000);
                   });
        EXPECT_TRUE(Shown("/Canvas/HUD/TaskPanel/Task1/Done"));
        ClearAround(Me());
    }

    // Throws the junk at `paths` at the target at `target` until its hits reach `hits`, beating the waves it
    // sends between throws.
    void HitUntil(int hits, const char* target, std::initializer_list<const char*> paths) {
        for (const char* j : paths) {
            if (Hits() >= hits) break;
            ASSERT_TRUE(Throw(j, At(target), target)) << j << " could not be lifted; hits " << Hits() << " at " << Me().x
                                              << ", " << Me().z;
            EXPECT_TRUE(Hits() == 0 || Shown("/Enemies/Wave1")) << "the first hit sends the first wave";
            ClearAround(Me());
        }
        ASSERT_GE(Hits(), hits) << "the junk ran out";
    }
    static constexpr std::initializer_list<const char*> kJunk = {
        "/Junk/Junk1", "/Junk/Junk2", "/Junk/Junk3", "/Junk/Junk4", "/Junk/Junk5",
        "/Junk/Junk6", "/Junk/Junk7", "/Junk/Junk8", "/Junk/Junk9", "/Junk/Junk10"};

    // The helicopter levels: five hits bring it down (body and rotors gone, the explosion shown, the flight
    // stopped and its colliders off) and show the key.
    void BringDownTheHelicopter() {
        ASSERT_TRUE(Shown("/Helicopter/Rotor"));
        EXPECT_FALSE(Shown("/Helicopter/DamageSmoke"));
        HitUntil(5, "/Helicopter", kJunk);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(Shown("/Helicopter/DamageSmoke")) << "a hit helicopter smokes";
        EXPECT_TRUE(Shown("/Canvas/HUD/TaskPanel/Task1/Done"));
        EXPECT_TRUE(Shown("/Helicopter/Explosion"));
        EXPECT_FALSE(GameObject::Find("/Helicopter/Body/Cabin")->GetComponent<engine::Renderer>()->enabled());
        EXPECT_FALSE(Shown("/Canvas/TargetBar"));
        EXPECT_FALSE(GameObject::Find("/Helicopter")->GetComponent<engine::BoxCollider>()->enabled());
        EXPECT_TRUE(Shown("/Enemies/Wave3"));
        ASSERT_TRUE(Shown("/Pickups/Key"));
        ClearAround(Me());
    }
    void WinLevel15() { BringDownTheHelicopter(); }
    void WinLevel20() {
        // The fourth group is the helicopter's crew, out on the final hit.
        BringDownTheHelicopter();
        EXPECT_TRUE(Shown("/Enemies/Wave4"));
    }

    void WinLevel17() {
        // Beaten south of the pad: the seventh kill turns the task and frees the crate's key.
        ASSERT_TRUE(FightAlong({{0, 0, 60}, {0, 0, 50}, {0, 0, 40}}, [] { return Kills() >= 6; }));
        EXPECT_FALSE(Shown("/Crate/Key"));
        ASSERT_TRUE(FightAlong({{0, 0, 40}, {0, 0, 30}}, [] { return Kills() >= 7; }));
        ASSERT_TRUE(PlayUntil([] { return Shown("/Canvas/HUD/TaskPanel/Task1/Done"); }, 1));
        ASSERT_TRUE(PlayUntil([] { return GameObject::Find("Key") != nullptr; }, 1));
        EXPECT_EQ(GameObject::Find("Key")->transform().parent(), nullptr);
        ClearAround(Me());
        EXPECT_TRUE(Shown("/Rescue/Rotor"));
    }

    // "Level16" and "Level18": no task, the key alone at $80000; the groups join at 200, 400, 500 and 700.
    void WreckForTheKeyAlone() {
        WreckUntil(800, {"/Town/Car15", "/Town/Car16", "/Town/Car17", "/Town/Car18", "/Town/Car19", "/Town/Car20",
                         "/Town/Car21", "/Town/Car22", "/Town/Car23", "/Town/Car24"},
                   [this] {
                       EXPECT_EQ(Shown("/Enemies/Group1"), Score() >= 400);
                       EXPECT_EQ(Shown("/Enemies/Group2"), Score() >= 500);
                       EXPECT_EQ(Shown("/Pickups/Key"), Score() >= 800);
                   });
        EXPECT_TRUE(Manager()->LockObj->activeSelf()) << "the key alone leaves the task markers as they are";
        EXPECT_FALSE(Manager()->UnLockObj->activeSelf());
        ClearAround(Me());
    }
};

struct LevelCase {
    const char* scene;
    void (Campaign::*win)();
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.scene; }

class CampaignWin : public Campaign, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CampaignWin, IsWonThroughItsRules) {
    Load(GetParam().scene);
    (this->*GetParam().win)();
    if (HasFatalFailure()) return;
    Finish();
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignWin, ::testing::Values(LevelCase{"Level11", &Campaign::WinLevel11},
                                                             LevelCase{"Level12", &Campaign::WinLevel12},
                                           LevelCase{"Level13", &Campaign::WinLevel13},
                                           LevelCase{"Level14", &Campaign::WinLevel14},
                                           LevelCase{"Level15", &Campaign::WinLevel15},
                                           LevelCase{"Level16", &Campaign::WreckForTheKeyAlone},
                                           LevelCase{"Level17", &Campaign::WinLevel17},
                                           LevelCase{"Level18", &Campaign::WreckForTheKeyAlone},
                                           LevelCase{"Level19", &Campaign::WinLevel15},
                                           LevelCase{"Level20", &Campaign::WinLevel20}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The assistant and boss levels: the meeting freezes the game on "Continue" with the assistant's damage set by
// how often the player has died there; the fight goes on after "Continue"; the death shows the key in place.
struct ShowdownCase {
    const char* scene;
    const char* deathsKey;
    int deaths;
    float stamina;
};

void PrintTo(const ShowdownCase& c, std::ostream* os) { *os << c.scene << " after " << c.deaths << " deaths"; }

class Showdown : public Campaign, public ::testing::WithParamInterface<ShowdownCase> {};

TEST_P(Showdown, TheMeetingSetsTheAssistantsStrengthAndItsDeathShowsTheKeyInPlace) {
    const ShowdownCase& c = GetParam();
    PlayerPrefs::SetInt(c.deathsKey, c.deaths);
    Load(c.scene);
    const Vector3 meeting = At("/Meeting");
    // Up the street, beating the crews on the way; the meeting's "Continue" is left for the player to see.
    bool met = false;
    for (int i = 0; i < 60 * 120 && !met; ++i) {
        if (GameObject* tasks = GameObject::Find("/Canvas/TaskPopup/Frame/Close")) tasks->GetComponent<engine::Button>()->Press();
        auto* e = NearestEnemy();
        if (e && e->gameObject().name() != "Assistant" && Vector3::Distance(e->transform().position(), Me()) < 10) {
            FightAlong({Me()}, [e] { return e->HealthOfTheEnemy <= 0; }, 30);
            continue;
        }
        Steer(meeting);
        player->HealthOfThePlayer = 100;
        Frames(1);
        met = Shown("/Canvas/Continue");
    }
    ASSERT_TRUE(met) << "no meeting; stopped at " << Me().x << ", " << Me().z;
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    auto* boss = GameObject::Find("/Enemies/Boss/Assistant")->GetComponent<game::EnemyController>();
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->StaminaOfTheEnemy, c.stamina);
    Step();  // "Continue"
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown("/Canvas/HUD/Punch"));
    EXPECT_FALSE(Shown("/Pickups/Key"));
    ASSERT_TRUE(FightAlong({meeting}, [] { return Shown("/Canvas/HUD/TaskPanel/Task1/Done"); }, 180));
    EXPECT_TRUE(Shown("/Pickups/Key")) << "the key shows where it lies";
    ClearAround(Me());
    Finish("/Pickups/Key");
}

INSTANTIATE_TEST_SUITE_P(Levels, Showdown,
                         ::testing::Values(ShowdownCase{"AssistantLevel3", "NoOfTimeAssistant3LevelPlayed", 0, 2.0f},
                                           ShowdownCase{"AssistantLevel4", "NoOfTimeAssistant4LevelPlayed", 1, 0.5f},
                                           ShowdownCase{"BossLevel", "NoOfTimeBossLevelPlayed", 0, 2.0f},
                                           ShowdownCase{"BossLevel", "NoOfTimeBossLevelPlayed", 2, 1.5f},
                                           ShowdownCase{"BossLevel", "NoOfTimeBossLevelPlayed", 3, 0.5f}),
                         [](const auto& info) {
                             return std::string(info.param.scene) + "After" + std::to_string(info.param.deaths) +
                                    "Deaths";
                         });

// On the assistant and boss levels the fight buttons and the radar stay hidden until the meeting, although
// closing the opening task popup brings the rest of the HUD back (the stick among it, so the player can walk
// there); "Continue" at the meeting shows them.
class HudHeldUntilMeeting : public Campaign, public ::testing::WithParamInterface<const char*> {};

TEST_P(HudHeldUntilMeeting, TheTaskPopupLeavesTheFightButtonsAndRadarHidden) {
    Load(GetParam());
    ASSERT_TRUE(Shown("/Canvas/TaskPopup"));
    GameObject* tasks = GameObject::Find("/Canvas/TaskPopup");
    auto* close = GameObject::Find("/Canvas/TaskPopup/Frame/Close")->GetComponent<engine::Button>();
    // Closes the task list, then says whether every held part of the HUD shows as `shown`.
    auto closeTasksAndExpect = [&](bool shown, const char* when) {
        tasks->SetActive(true);
        Frames(1);
        close->Press();
        Frames(30);
        ASSERT_FALSE(Shown("/Canvas/TaskPopup"));
        for (const char* path : {"/Canvas/HUD/Punch", "/Canvas/HUD/Kick", "/Canvas/HUD/Jump", "/Canvas/HUD/RadarFrame"})
            EXPECT_EQ(Shown(path), shown) << path << " " << when;
    };
    closeTasksAndExpect(false, "before the meeting");
    EXPECT_TRUE(Shown("/Canvas/HUD/Joystick"));
    closeTasksAndExpect(false, "after the task list again");

    player->transform().SetPosition(At("/Meeting") + Vector3(0, 0, 1));
    Frames(2);
    ASSERT_TRUE(Shown("/Canvas/Continue"));
    EXPECT_FALSE(Shown("/Canvas/HUD/Punch")) << "at the meeting";
    GameObject::Find("/Canvas/Continue")->GetComponent<engine::Button>()->Press();
    Frames(1);
    for (const char* path : {"/Canvas/HUD/Punch", "/Canvas/HUD/Kick", "/Canvas/HUD/Jump", "/Canvas/HUD/RadarFrame"})
        EXPECT_TRUE(Shown(path)) << path << " after Continue";
    // Later popups bring them back as usual now that the hold is over.
    closeTasksAndExpect(true, "after the task list at the fight");
}

// A crew that wakes on the way to the meeting brings the fight buttons back at once; the assistant's own zone
// does not.
TEST_P(HudHeldUntilMeeting, ACrewWokenOnTheWayBringsTheFightButtonsBack) {
    Load(GetParam());
    GameObject::Find("/Canvas/TaskPopup/Frame/Close")->GetComponent<engine::Button>()->Press();
    Frames(30);
    ASSERT_FALSE(Shown("/Canvas/HUD/Punch"));
    auto* meeting = engine::FindObjectOfType<game::NoOfTimesAssistantLevelPlayed>();
    ASSERT_NE(meeting, nullptr);
    game::HudHold::EnemyWoke(meeting->Asistant);
    EXPECT_FALSE(Shown("/Canvas/HUD/Punch")) << "the awaited assistant keeps the hold";
    GameObject* zone = GameObject::Find("/EnemyZones/Zone1");
    ASSERT_NE(zone, nullptr);
    zone->GetComponent<game::MakeEnemyActive>()->Activate();
    Frames(1);
    for (const char* path : {"/Canvas/HUD/Punch", "/Canvas/HUD/Kick", "/Canvas/HUD/Jump", "/Canvas/HUD/RadarFrame"})
        EXPECT_TRUE(Shown(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(Levels, HudHeldUntilMeeting, ::testing::Values("AssistantLevel1", "BossLevel"));

// Every slot of the level selection opens a level of the build that loads with its player, mission manager and
// destination, and a key unless it is the road-block level (its home object ends it).
TEST_F(Campaign, EverySlotLoadsALevelWithItsKeyAndDestination) {
    for (int slot = 1; slot <= 25; ++slot) {
        const std::string scene = game::SlotTable::SceneOf(slot);
        SCOPED_TRACE(scene);
        Load(scene);
        if (HasFatalFailure()) return;
        EXPECT_NE(Manager(), nullptr);
        bool key = false, destination = false;
        for (engine::Component* c : engine::AllComponents()) {
            if (!c) continue;
            key = key || c->gameObject().CompareTag("Key");
            destination = destination || c->gameObject().CompareTag("Destination");
        }
        EXPECT_TRUE(key || scene == "Level5") << "no key";
        EXPECT_TRUE(destination) << "no destination";
    }
}

TEST_F(Campaign, Level15KeepsATakenKeyGoneOnTheFinalHit) {
    Load("Level15");
    // The key out early and taken; then the final hit, which shows the key even when it was shown before.
    auto* target = engine::FindObjectOfType<game::CountForTruckHit>();
    ASSERT_TRUE(target && target->KeyObject);
    target->KeyObject->SetActive(true);
    const Vector3 keyAt = At("/Pickups/Key");
    ASSERT_TRUE(PlayUntil([&] {
        Steer(keyAt);
        return PlayerPrefs::GetInt("CanShowkey") == 1;
    }, 40));
    game::CountForTruckHit::NoOfHits() = 4;
    HitUntil(5, "/Helicopter", kJunk);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Shown("/Canvas/HUD/TaskPanel/Task1/Done"));
    EXPECT_FALSE(target->KeyObject) << "the taken key came back";
    EXPECT_EQ(GameObject::Find("Key"), nullptr);
}

TEST_F(Campaign, Level17IsLostWhenTheGangReachesThePad) {
    Load("Level17");
    // The first group woken, then the player falls back behind the pad: its chasers run into the guarded spot.
    ASSERT_TRUE(WalkTo({0, 0, 61}, 1.0f, 20));
    ASSERT_TRUE(PlayUntil([] { return Shown("/Enemy/Group1/Thug1"); }, 1));
    ASSERT_TRUE(WalkTo({0, 0, 97}, 1.0f, 30));
    ASSERT_TRUE(PlayUntil([] { return Shown("/Pad/Blast"); }, 30)) << "no enemy reached the pad";
    EXPECT_FALSE(Shown("/Canvas/HUD")) << "the HUD goes";
    EXPECT_EQ(game::NewTouch::InputVector(), Vector3::zero()) << "the stick stops pushing";
    EXPECT_TRUE(Shown("/FailCam"));
    EXPECT_FALSE(Shown("/Rescue"));
    EXPECT_FALSE(Shown("/Canvas/HUD/RadarFrame"));
    EXPECT_FALSE(Loaded("LevelFail"));
    ASSERT_TRUE(PlayUntil([this] { return Loaded("LevelFail"); }, 2.2f));
    EXPECT_FALSE(Loaded("Levelcomplete"));
}

}  // namespace
