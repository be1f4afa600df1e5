/*
 * Start puts the buttons and map on hold, then writes the stamina that fits the scene's stored
 * death count into the assistant. Update waits for the player to come within 2.5 units and freezes
 * time once. ButtonActions lifts the freeze, ends the hold and shows the HUD again, and the pause
 * panel is allowed back shortly afterwards.
 */
#include "gameplay/enemies/NoOfTimesAssistantLevelPlayed.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/enemies/EnemyController.h"
#include "gameplay/hud/HudHold.h"
#include "gameplay/player/PlayerKeys.h"

namespace game {
namespace {

struct LevelRow {
    const char* scene;
    const char* key;
    float stamina[4];  // deaths 0, 1, 2, 3 or more
};

const LevelRow kRows[] = {
    {"AssistantLevel2", "NoOfTimeAssistant2LevelPlayed", {2, 0.5f, 0.5f, 0.5f}},
    {"AssistantLevel3", "NoOfTimeAssistant3LevelPlayed", {2, 0.5f, 0.5f, 0.5f}},
    {"AssistantLevel4", "NoOfTimeAssistant4LevelPlayed", {2, 0.5f, 0.5f, 0.5f}},
    {"BossLevel", "NoOfTimeBossLevelPlayed", {2, 1.5f, 1.5f, 0.5f}},
};

}  // namespace

void NoOfTimesAssistantLevelPlayed::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Asistant", Asistant);
    r("ButtonsObj", ButtonsObj);
    r("Mapobj", Mapobj);
    r("FirstCam", FirstCam);
    r("ContinueBtn", ContinueBtn);
}

void NoOfTimesAssistantLevelPlayed::RegisterMethods(engine::MethodTable& m) {
    m.Add("ButtonActions", &NoOfTimesAssistantLevelPlayed::ButtonActions);
    m.Add("MakePauseTrue", &NoOfTimesAssistantLevelPlayed::MakePauseTrue);
}

bool NoOfTimesAssistantLevelPlayed::StaminaFor(const std::string& scene, int deaths, float& stamina) {
    for (const LevelRow& row : kRows)
        if (scene == row.scene) {
            // The count is clamped to the four columns: -1 reads the first and 7 the last, so
            // BossLevel gives 1.5 after 2 deaths and 0.5 after 7. For an unknown scene `stamina`
            // is left unset.
            stamina = row.stamina[deaths < 0 ? 0 : (deaths > 3 ? 3 : deaths)];
            return true;
        }
    return false;
}

void NoOfTimesAssistantLevelPlayed::Start() {
    PlayerObj = engine::GameObject::Find("Player");
    // The buttons and the map stay hidden until "Continue", whatever popup brings the HUD back before that.
    std::vector<engine::Ref<engine::GameObject>> held = ButtonsObj;
    held.push_back(Mapobj);
    // Naming the assistant as the awaited enemy means that waking it does not end the hold.
    HudHold::Hold(held, Asistant);
    TempBool = true;
    for (const LevelRow& row : kRows)
        if (!engine::PlayerPrefs::HasKey(row.key)) engine::PlayerPrefs::SetInt(row.key, 0);
    std::string scene = engine::SceneManager::GetActiveScene().name;
    for (const LevelRow& row : kRows) {
        if (scene != row.scene) continue;
        float stamina;
        // The result can be ignored because the scene has just matched a row, so `stamina` is set.
        StaminaFor(scene, engine::PlayerPrefs::GetInt(row.key), stamina);
        if (Asistant)
            if (auto* enemy = Asistant->GetComponent<EnemyController>()) enemy->StaminaOfTheEnemy = stamina;
    }
}

void NoOfTimesAssistantLevelPlayed::Update() {
    // Keeps looking until a player exists, in case there was none at Start.
    if (!PlayerObj) PlayerObj = engine::GameObject::Find("Player");
    if (!PlayerObj) return;
    Distance = engine::Vector3::Distance(transform().position(), PlayerObj->transform().position());
    if (TempBool && Distance < 2.5f) {
        if (ContinueBtn) ContinueBtn->SetActive(true);
        // The meeting pause holds the pause panel back until "Continue".
        engine::PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);
        engine::Time::SetTimeScale(0);
        // The player is still within range after "Continue", so without this the next Update would
        // freeze the game again.
        TempBool = false;
    }
}

void NoOfTimesAssistantLevelPlayed::ButtonActions(std::string buttonName) {
    if (buttonName != "Continue") return;
    engine::Time::SetTimeScale(1);
    HudHold::Release();
    for (auto& b : ButtonsObj)
        if (b) b->SetActive(true);
    if (Mapobj) Mapobj->SetActive(true);
    if (FirstCam) FirstCam->SetActive(false);
    if (ContinueBtn) ContinueBtn->SetActive(false);
    Invoke(&NoOfTimesAssistantLevelPlayed::MakePauseTrue, 0.2f);
}

// The hold lives in per-engine state and would outlast this component, keeping Show from switching
// those objects on later.
void NoOfTimesAssistantLevelPlayed::OnDestroy() { HudHold::Release(); }

void NoOfTimesAssistantLevelPlayed::MakePauseTrue() { engine::PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 1); }

}  // namespace game
