#include "gameplay/player/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "gameplay/input/NewTouch.h"
#include "gameplay/player/PlayerKeys.h"
#include "gameplay/player/CharacterTable.h"

namespace game {

using engine::PlayerPrefs;

namespace {
struct PlayerState {
    engine::Ref<PlayerController> Instance;
};
}  // namespace

engine::Ref<PlayerController>& PlayerController::Instance() {
    return engine::Engine::Get().State<PlayerState>().Instance;
}

namespace {

std::string LoadedSceneName() { return engine::SceneManager::GetActiveScene().name; }

void SetActiveIfSet(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void PlayerController::Awake() { m_Animator = GetComponent<engine::Animator>(); }

void PlayerController::Start() {
    LevelFailHealthBool = true;
    Instance() = this;
    TempBoolForLevelFail = TempBoolForLevelFail2 = TempBoolForLevelFail3 = TempBoolForLevelFail4 = true;
    CanClickKick = true;
    TempBoolForHit = true;
    PunchingValue = 0;
    KickValue = 0;
    TempBoolForDestruction = true;
    Level3TempBool = true;
    TempBoolForSound = true;
    TempForMakingSuperPunch = true;
    destructionRules_ = DestructionRulesFor(LoadedSceneName());
    // Health and the destruction score are deliberately not reset: health starts at its scene value.
    PlayerKeys::WriteStartValues();
    AssignAnimator();
    // The level HUD prefab carries the revive popup "SaveMe" beside "HUD", so every level that names its
    // players' HUD gets the popup without a reference of its own.
    if (!SaveMeObj && HudObj)
        if (engine::Transform* canvas = HudObj->transform().parent())
            if (engine::Transform* popup = canvas->Find("SaveMe")) SaveMeObj = &popup->gameObject();
}

void PlayerController::AssignAnimator() {
    if (!m_Animator) return;
    const int n = PlayerKeys::SelectedCharacter();
    const CharacterFacts* c = CharacterTable::Find(n);
    if (!c) return;
    const int w = PlayerPrefs::GetInt(PlayerKeys::IsPlayerSelectedWeapon(n));
    // A character whose table entry says so takes the weapon template for any non-zero flag; the others only for
    // exactly 1, and any other non-zero value leaves the scene's controller in place.
    bool weapon = false;
    if (w == 0)
        weapon = false;
    else if (c->anyWeaponFlagArms || w == 1)
        weapon = true;
    else
        return;
    const std::string name = fmt::format("Player{}Animator{}", n, weapon ? "Weapon" : "");
    // A template that is missing or unreadable installs none: the animator is left without a controller.
    m_Animator->SetRuntimeAnimatorController(engine::Resources::Load<engine::AnimatorController>(name));
}

void PlayerController::Update() {
    DestructionRules();
    DeathCheck();
    if (HealthOfThePlayer >= 100) HealthOfThePlayer = 100;
    SuperMeter();
    const bool grounded = m_Animator && m_Animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded");
    PlayerPrefs::SetInt(PlayerKeys::PlayerAttacking, grounded ? 0 : 1);
    DeveloperKeys();
}

void PlayerController::DeathCheck() {
    if (HealthOfThePlayer > 0 || !LevelFailHealthBool) return;
    if (HudObj) {
        NewTouch::Centre();
        HudObj->SetActive(false);
        SetActiveIfSet(MapHud, false);
    }
    NewTouch::Centre();
    if (m_Animator) m_Animator->SetInteger("DeadValue", 1);

    // Each assistant/boss counter counts only the first death of a level load.
    struct Counter {
        bool& flag;
        const char* scene;
        const char* key;
    };
    const Counter counters[] = {
        {TempBoolForLevelFail, "AssistantLevel2", PlayerKeys::NoOfTimeAssistant2LevelPlayed},
        {TempBoolForLevelFail2, "AssistantLevel3", PlayerKeys::NoOfTimeAssistant3LevelPlayed},
        {TempBoolForLevelFail3, "AssistantLevel4", PlayerKeys::NoOfTimeAssistant4LevelPlayed},
        {TempBoolForLevelFail4, "BossLevel", PlayerKeys::NoOfTimeBossLevelPlayed},
    };
    const std::string scene = LoadedSceneName();
    for (const Counter& c : counters) {
        if (!c.flag) continue;
        if (scene == c.scene) PlayerPrefs::SetInt(c.key, PlayerPrefs::GetInt(c.key) + 1);
        c.flag = false;
    }

    Invoke(&PlayerController::CallLevelFail, 3.1f);
    LevelFailHealthBool = false;
}

void PlayerController::SuperMeter() {
    if (PlayerPrefs::GetInt(PlayerKeys::PunchValue) <= 0 && TempForMakingSuperPunch) {
        InvokeRepeating(&PlayerController::MakeSuperPunch, 0.0f, 1.0f);
        TempForMakingSuperPunch = false;
    }
    // The intro level never stops charging: its meter grows past 100 until a super power spends it.
    if (PlayerPrefs::GetInt(PlayerKeys::PunchValue) >= 100 && !TempForMakingSuperPunch &&
        LoadedSceneName() != "IntroLevel") {
        CancelInvoke(&PlayerController::MakeSuperPunch);
        TempForMakingSuperPunch = true;
        if (SuperPowerObj && PlayerPrefs::GetInt(PlayerKeys::TempForSuperPowerPopup) == 0) {
            PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);
            SuperPowerObj->SetActive(true);
            engine::Time::SetTimeScale(0);
        }
    }
}

void PlayerController::MakeSuperPunch() {
    // The flag blocks charging; it never enables it.
    if (CanIncreasePower) return;
    PlayerPrefs::SetInt(PlayerKeys::PunchValue, PlayerPrefs::GetInt(PlayerKeys::PunchValue) + TimeToIncreasePower);
}

void PlayerController::DeveloperKeys() {
    // Desktop shortcuts: Z and X are the HUD's punch and kick, cool-down and leg hit boxes included (Z always
    // punches, even with a full super meter). Without the cool-down a key pressed again within a cross-fade
    // started the next one and the character never left its stand; without the leg hit boxes a kick never
    // landed.
    if (engine::Input::GetKeyDown(engine::KeyCode::Z)) PunchFunction();
    if (engine::Input::GetKeyDown(engine::KeyCode::X)) KickFunction();
    // C lifts without the re-seating of throw levels; V throws without the destruction award.
    if (engine::Input::GetKeyDown(engine::KeyCode::C) && PlayerPrefs::GetInt(PlayerKeys::CanLift) == 1) Lift(false);
    if (engine::Input::GetKeyDown(engine::KeyCode::V) && liftPhase_ == LiftPhase::Carrying) Throw(false);
}

void PlayerController::CallLevelFail() {
    if (!SaveMeObj) return;
    engine::Debug::Log("SaveMee");
    SaveMeObj->SetActive(true);
}

void PlayerController::SaveMe() {
    SetActiveIfSet(SaveMeObj, false);
    HealthOfThePlayer = 50;
    SetActiveIfSet(HudObj, true);
    SetActiveIfSet(MapHud, true);
    if (m_Animator) m_Animator->SetInteger("DeadValue", 2);
    Invoke(&PlayerController::MakeLevelFAilBoolTrue, 2.0f);
}

void PlayerController::MakeLevelFAilBoolTrue() { LevelFailHealthBool = true; }

void PlayerController::CallLevelComplete() { engine::SceneManager::LoadScene("Levelcomplete"); }

void PlayerController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("LiftObjRef", LiftObjRef);
    r("LiftObjPos", LiftObjPos);
    r("RightLeg", RightLeg);
    r("LeftLeg", LeftLeg);
    r("SuperPowerEffect", SuperPowerEffect);
    r("EnemyObjects", EnemyObjects);
    r("KeyObject", KeyObject);
    r("Level3CarExplosion", Level3CarExplosion);
    r("PlusAmount", PlusAmount);
    r("PlusAmount1", PlusAmount1);
    r("DestroyedAmount", DestroyedAmount);
    r("FinalPosObj", FinalPosObj);
    r("HealthObj", HealthObj);
    r("SuperPowerObj", SuperPowerObj);
    r("Level5TaskObj", Level5TaskObj);
    r("Level5Cam", Level5Cam);
    r("TaskObj1", TaskObj1);
    r("TaskObj2", TaskObj2);
    r("ExclamObj", ExclamObj);
    r("HudObj", HudObj);
    r("MapHud", MapHud);
    r("SaveMeObj", SaveMeObj);
    r("HealthOfThePlayer", HealthOfThePlayer);
    r("StaminaOfThePlayer", StaminaOfThePlayer);
    r("TimeToIncreasePower", TimeToIncreasePower);
    r("CanIncreasePower", CanIncreasePower);
    r("IsDestructionLevel", IsDestructionLevel);
    r("Throwlevel", Throwlevel);
    r("IsIntroLevel", IsIntroLevel);
    r("PunchingValue", PunchingValue);
    r("KickValue", KickValue);
    r("CanClickKick", CanClickKick);
    r("TempForStoringLiftedObj", TempForStoringLiftedObj);
    r("TempBoolForDestruction", TempBoolForDestruction);
    r("CountForDestrruction", CountForDestrruction);
    r("Level3TempBool", Level3TempBool);
    r("LevelFailHealthBool", LevelFailHealthBool);
}

void PlayerController::RegisterMethods(engine::MethodTable& m) {
    m.Add("AssignAnimator", &PlayerController::AssignAnimator);
    m.Add("SaveMe", &PlayerController::SaveMe);
    m.Add("PunchFunction", &PlayerController::PunchFunction);
    m.Add("KickFunction", &PlayerController::KickFunction);
    m.Add("SuperPowerFunction", &PlayerController::SuperPowerFunction);
    m.Add("CallLevelFail", &PlayerController::CallLevelFail);
    m.Add("MakeLevelFAilBoolTrue", &PlayerController::MakeLevelFAilBoolTrue);
    m.Add("CallLevelComplete", &PlayerController::CallLevelComplete);
    m.Add("MakeSuperPunch", &PlayerController::MakeSuperPunch);
    m.Add("MakeCanClickKickTrue", &PlayerController::MakeCanClickKickTrue);
    m.Add("SuperPowerEffect1", &PlayerController::SuperPowerEffect1);
    m.Add("SuperPowerEffect2", &PlayerController::SuperPowerEffect2);
    m.Add("SuperPowerEffect3", &PlayerController::SuperPowerEffect3);
    m.Add("FallFunction", &PlayerController::FallFunction);
    m.Add("LiftUpFunction", &PlayerController::LiftUpFunction);
    m.Add("ThrowFunction", &PlayerController::ThrowFunction);
    m.Add("Test", &PlayerController::Test);
    m.Add("MakeYPosSet", &PlayerController::MakeYPosSet);
    m.Add("MakeLiftedObjThrow", &PlayerController::MakeLiftedObjThrow);
    m.Add("MakeColliderTrue", &PlayerController::MakeColliderTrue);
    m.Add("MakeExplosionFAlse", &PlayerController::MakeExplosionFAlse);
    m.Add("MakeDestructionTrue", &PlayerController::MakeDestructionTrue);
    m.Add("MakePlusAmountFalse", &PlayerController::MakePlusAmountFalse);
    m.Add("CallExplosion", &PlayerController::CallExplosion);
}

}  // namespace game
