/*
 * Counts thrown objects striking the target vehicle, wakes enemy groups as the count climbs and
 * runs one scene-specific ending at the limit. Awake turns the scene name into a Level, which both
 * Update (waves) and FinalHit (ending) switch on. OnCollisionEnter raises the counter and Update
 * compares it with the wave figures every frame. The counter lives in the engine's state, not in a
 * component, so the health bar reads it without a reference to the vehicle. FinalHit reports
 * finished tasks to the GameManagerScript, if the scene has one.
 */
#include "gameplay/missions/CountForTruckHit.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "gameplay/missions/GameManagerScript.h"

#include <string_view>

namespace game {

namespace {

struct TruckHitState {
    int NoOfHits = 0;
};

void SetActiveIfSet(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// Stops only the drawing: the objects stay active, so their other components are not switched off
// with them.
void RenderersOff(const engine::Ref<engine::GameObject>& go) {
    if (!go) return;
    for (auto* r : go->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(false);
}
// A name that loads nothing spawns nothing, so a missing template costs the effect but not the
// hit.
void SpawnTemplate(const char* name, engine::Vector3 at, engine::Transform* parent) {
    if (engine::GameObject* tpl = engine::Resources::Load<engine::GameObject>(name).get())
        engine::Instantiate(*tpl, at, engine::Quaternion::identity(), parent);
}

}  // namespace

// Returns a reference so that Start can zero the count and OnCollisionEnter can raise it in place.
int& CountForTruckHit::NoOfHits() { return engine::Engine::Get().State<TruckHitState>().NoOfHits; }

void CountForTruckHit::Awake() {
    static constexpr struct {
        std::string_view scene;
        Level level;
    } kLevels[] = {{"Level9", Level::Level9},   {"Level10", Level::Level10}, {"Level11", Level::Level11},
                   {"Level12", Level::Level12}, {"Level15", Level::Level15}, {"Level19", Level::Level19},
                   {"Level20", Level::Level20}};
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    // A scene outside the table stays Other: hits are still counted there, but no wave joins and
    // the final hit changes nothing.
    level_ = Level::Other;
    for (const auto& row : kLevels)
        if (scene == row.scene) level_ = row.level;
}

void CountForTruckHit::Start() {
    // The count outlives this component, so it has to be cleared here or hits from an earlier
    // level would carry over into this one's waves and final hit.
    NoOfHits() = 0;
    TempBoolForkey1 = true;
    finalDone_ = false;
}

void CountForTruckHit::OnCollisionEnter(const engine::Collision& c) {
    engine::GameObject& other = c.gameObject();
    if (!other.CompareTag("LiftableObj")) return;
    engine::Debug::Log("AAAAA");
    ++NoOfHits();
    // A collision without contact points still counts; its smoke then appears at the vehicle's own
    // position.
    const engine::Vector3 at = c.contactCount() > 0 ? c.contacts()[0].point : transform().position();
    SpawnTemplate("Smoke", at, &transform());
    other.SetTag("None");
    // Matched by type name, so this code needs no header of that component. Only a Behaviour can
    // be disabled here, hence the cast.
    for (const auto& comp : other.components())
        if (comp->GetType().name == "CarScriptForDertroyotherObj")
            if (auto* b = dynamic_cast<engine::Behaviour*>(comp.get())) b->SetEnabled(false);
    // With the default limit of 5, hits 1 to 4 only count and the fifth runs the ending. A sixth
    // still raises the count but finds finalDone_ set.
    if (NoOfHits() >= MaxCountForLevelCom && !finalDone_) {
        finalDone_ = true;
        FinalHit(at);
    }
}

// Shows the key at most once after each Start. The flag is spent only when a key is really there
// to show.
void CountForTruckHit::ShowKey() {
    if (KeyObject && TempBoolForkey1) {
        KeyObject->SetActive(true);
        TempBoolForkey1 = false;
    }
}

// Without a manager the task steps are skipped, while the explosions, hidden objects and key still
// take effect.
void CountForTruckHit::FinalHit(engine::Vector3 at) {
    GameManagerScript* gm = GameManagerScript::Find();
    auto task1 = [&] {
        if (gm) gm->CompleteTask1();
    };
    switch (level_) {
        case Level::Level9:
            SetActiveIfSet(HealthOfTheTruck, false);
            SetActiveIfSet(ExplosionEffect, true);
            if (Truck)
                if (auto* a = Truck->GetComponent<engine::Animator>()) a->SetEnabled(false);
            task1();
            // Counts as one of the two tasks the manager's Level9 rule waits for; the other is the
            // wreck of both cars.
            if (gm) ++gm->NoOfTasksCompleted;
            // The truck stays in place with its animator stopped while the explosion shows, and is
            // hidden 1.5 seconds later.
            Invoke(&CountForTruckHit::MakeTruckFalse, 1.5f);
            break;
        case Level::Level11:
            SetActiveIfSet(HealthOfTheTruck, false);
            task1();
            SetActiveIfSet(ExplosionEffect, true);
            for (const auto* car : {&Car1, &Car2, &Car3, &Car4, &Car5}) SetActiveIfSet(*car, false);
            break;
        // Levels 10 and 12 complete no task on the manager: the key is shown directly from here.
        case Level::Level10:
            SpawnTemplate("Explosion", at, Truck ? &Truck->transform() : nullptr);
            ShowKey();
            break;
        case Level::Level12:
            SpawnTemplate("Explosion", at, Truck ? &Truck->transform() : nullptr);
            SetActiveIfSet(Truck, false);
            ShowKey();
            break;
        case Level::Level15:
            SetActiveIfSet(HealthOfTheTruck, false);
            task1();
            RenderersOff(HelicopterObj);
            RenderersOff(HelicopterObj1);
            RenderersOff(HelicopterObj2);
            SetActiveIfSet(Explosion, true);
            // Shown even when it was shown before, but a key the player has taken is gone for good (it is
            // destroyed on taking; one being destroyed this frame is not brought back either).
            if (KeyObject && !KeyObject->destroyPending()) KeyObject->SetActive(true);
            break;
        case Level::Level19:
        case Level::Level20:
            SetActiveIfSet(HealthOfTheTruck, false);
            task1();
            // Level20's fourth group arrives with the final hit, since Update gives that level
            // only three waves.
            if (level_ == Level::Level20) SetActiveIfSet(MakeEnemy4Active, true);
            RenderersOff(HelicopterObj);
            // Switched off as a whole here, whereas Level15 only stops drawing the same object.
            SetActiveIfSet(HelicopterObj1, false);
            SetActiveIfSet(Explosion, true);
            ShowKey();
            break;
        case Level::Other: break;
    }
}

// Delayed last step of the Level9 ending, started through Invoke in FinalHit.
void CountForTruckHit::MakeTruckFalse() {
    engine::Debug::Log("Hitt The Truck");
    SetActiveIfSet(Truck, false);
}

void CountForTruckHit::Update() {
    // Wave figures per level (0: no such wave). Groups are only ever switched on.
    int w1 = 0, w2 = 0, w3 = 0, w4 = 0;
    switch (level_) {
        case Level::Level9: w1 = 1, w2 = 3, w3 = 5; break;
        case Level::Level11: w1 = 1, w2 = 2, w3 = 4, w4 = 5; break;
        case Level::Level15:
        case Level::Level19:
        case Level::Level20: w1 = 1, w2 = 2, w3 = 4; break;
        default: return;
    }
    // On Level11, a jump from 1 hit to 3 wakes group 2 (figure 2) and leaves group 3 waiting for
    // 4. The tests repeat every frame, so a group switched off elsewhere comes back on while the
    // count stands.
    if (w1 && NoOfHits() >= w1) SetActiveIfSet(MakeEnemy1Active, true);
    if (w2 && NoOfHits() >= w2) SetActiveIfSet(MakeEnemy2Active, true);
    if (w3 && NoOfHits() >= w3) SetActiveIfSet(MakeEnemy3Active, true);
    if (w4 && NoOfHits() >= w4) SetActiveIfSet(MakeEnemy4Active, true);
}

// Lists the fields content can fill. The level, the key flag and finalDone_ are left out because
// Awake and Start set them.
void CountForTruckHit::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("MaxCountForLevelCom", MaxCountForLevelCom);
    r("Truck", Truck);
    r("MakeEnemy1Active", MakeEnemy1Active);
    r("MakeEnemy2Active", MakeEnemy2Active);
    r("MakeEnemy3Active", MakeEnemy3Active);
    r("MakeEnemy4Active", MakeEnemy4Active);
    r("KeyObject", KeyObject);
    r("ExplosionEffect", ExplosionEffect);
    r("Explosion", Explosion);
    r("Car1", Car1);
    r("Car2", Car2);
    r("Car3", Car3);
    r("Car4", Car4);
    r("Car5", Car5);
    r("HelicopterObj", HelicopterObj);
    r("HelicopterObj1", HelicopterObj1);
    r("HelicopterObj2", HelicopterObj2);
    r("HealthOfTheTruck", HealthOfTheTruck);
}

void CountForTruckHit::RegisterMethods(engine::MethodTable& m) {
    m.Add("MakeTruckFalse", &CountForTruckHit::MakeTruckFalse);
}

void ObjectsHealthReducer::Update() {
    // The bar keeps its initial fill until the first hit, and a StartingHealth of 0 never reaches
    // the division below.
    if (CountForTruckHit::NoOfHits() <= 0 || StartingHealth <= 0) return;
    // Two hits against a StartingHealth of 5 make Temp 40 and the fill 0.6; the fifth hit makes
    // them 100 and 0.
    Temp = static_cast<float>(CountForTruckHit::NoOfHits()) / StartingHealth * 100.0f;
    if (HealthBg) HealthBg->fillAmount = (100.0f - Temp) * 0.01f;
}

void ObjectsHealthReducer::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("StartingHealth", StartingHealth);
    r("HealthBg", HealthBg);
}

// Goes by the name of the object that owns the collider, so a collider on a differently named
// child of the player does not trigger it.
void ActivateTruck::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() != "Player") return;
    SetActiveIfSet(HealthOfTheTruck, true);
    SetActiveIfSet(Truck, true);
}

void ActivateTruck::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Truck", Truck);
    r("HealthOfTheTruck", HealthOfTheTruck);
}

}  // namespace game
