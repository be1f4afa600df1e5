/*
 * Runs the intro level's HUD as a polled sequence: Update reads integer preference keys that other
 * scripts raise, performs the step that is due and writes the next number so the step does not
 * repeat. Start puts the keys back to 0, and delayed steps go through Invoke. Help screens first
 * clear the controls and then switch on the few they need, while RestoreHud brings the controls
 * back. CallWellDone arrives by message and leads, after a delay, to a scene load.
 */
#include "gameplay/hud/IntroHelpManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/enemies/EnemyBase.h"
#include "gameplay/player/PlayerKeys.h"

#include <array>

namespace game {

using engine::PlayerPrefs;

namespace {

constexpr const char* kIntroLevel = "IntroLevel";
constexpr float kPunchHelpAfter = 2.0f;
constexpr float kLevelCompleteAfter = 2.0f;

void SetActiveIfSet(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// An empty reference counts as gone, so with no EnemyObj1 assigned the second enemy appears on the
// first Update.
bool EnemyGone(const engine::Ref<engine::GameObject>& enemy) {
    return !enemy || !enemy->GetComponent<EnemyBase>();
}

}  // namespace

void IntroHelpManager::Awake() {
    // The front end keeps the menu's last frame-rate measurement in the store; gameplay does not include it.
    engine::Debug::Log("Fps::::{}", PlayerPrefs::GetFloat(PlayerKeys::TotalFps));
}

void IntroHelpManager::Start() {
    if (engine::SceneManager::GetActiveScene().name == kIntroLevel) {
        // Clear first: MakeAllInvisible also hides BlackImg and MoveImg, which the next two lines
        // need on.
        MakeAllInvisible();
        SetActiveIfSet(BlackImg, true);
        SetActiveIfSet(MoveImg, true);
    }
    // Preference values outlast a scene. Without this reset a replay could start with
    // FirstTimeClicked at 2, and the move help would not close.
    PlayerPrefs::SetInt(PlayerKeys::CanShowPunchHelp, 0);
    PlayerPrefs::SetInt(PlayerKeys::FirstTimeClicked, 0);
    PlayerPrefs::SetInt(PlayerKeys::CanShowCamHelp, 0);
    PlayerPrefs::SetInt(PlayerKeys::JumpHelp, 0);
}

void IntroHelpManager::Update() {
    if (PlayerPrefs::GetInt(PlayerKeys::FirstTimeClicked) == 1) {
        RestoreHud();
        // RestoreHud has just shown every control, so the hiding must follow it; kick, punch and
        // jump stay off until later steps.
        for (auto* go : {&HelpImg, &MoveForwardHelp, &kickBtn, &PunchBtn, &JumpImg}) SetActiveIfSet(*go, false);
        PlayerPrefs::SetInt(PlayerKeys::FirstTimeClicked, 2);
    }
    // Read once per frame, so the writes below take effect in the next Update. Moving the key to 2
    // at once keeps ShowPunch from being scheduled again every frame.
    const int punchHelp = PlayerPrefs::GetInt(PlayerKeys::CanShowPunchHelp);
    if (punchHelp == 1) {
        Invoke(&IntroHelpManager::ShowPunch, kPunchHelpAfter);
        PlayerPrefs::SetInt(PlayerKeys::CanShowPunchHelp, 2);
    }
    if (punchHelp == 3) {
        RestoreHud();
        for (auto* go : {&HelpImg2, &Arrow1, &Arrow2, &JumpImg}) SetActiveIfSet(*go, false);
        PlayerPrefs::SetInt(PlayerKeys::CanShowPunchHelp, 4);
    }
    // The jump popup waits for the HUD jump with the game frozen: its button must be there to press.
    if (PlayerPrefs::GetInt(PlayerKeys::JumpHelp) == 1 && JumpImg && !JumpImg->activeSelf()) JumpImg->SetActive(true);

    if (!firstGone_ && EnemyGone(EnemyObj1)) {
        firstGone_ = true;
        SetActiveIfSet(EnemyObj, true);
    }
    // Tested after the block above, so both steps can fall in one frame when EnemyObj has no
    // EnemyBase either.
    if (firstGone_ && !drumsStarted_ && EnemyGone(EnemyObj) && PlayerPrefs::GetInt(PlayerKeys::CanShowCamHelp) == 0) {
        drumsStarted_ = true;
        if (DrumsObj)
            if (auto* animator = DrumsObj->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    }
}

void IntroHelpManager::CentreStick() {
    if (TouchObj) TouchObj->SendMessage("MakeCentre");
}

// The kick and punch buttons go back on over the overlay because pressing one is what moves
// CanShowPunchHelp to 3 and closes this help.
void IntroHelpManager::ShowPunch() {
    CentreStick();
    MakeAllInvisible();
    for (auto* go : {&BlackImg, &HelpImg2, &Arrow1, &Arrow2, &PunchBtn, &kickBtn}) SetActiveIfSet(*go, true);
}

void IntroHelpManager::MakeAllInvisible() {
    for (auto* go : {&LiftImg, &ThrowImg, &kickBtn, &PunchBtn, &HealthImg, &JumpImg, &MoveImg, &BlackImg})
        SetActiveIfSet(*go, false);
}

void IntroHelpManager::MakeAllVisible() {
    for (auto* go : {&LiftImg, &ThrowImg, &kickBtn, &PunchBtn, &HealthImg, &JumpImg, &MoveImg, &BlackImg})
        SetActiveIfSet(*go, true);
}

void IntroHelpManager::RestoreHud() {
    MakeAllVisible();
    // MakeAllVisible turns the overlay on with the controls, so it has to be taken off afterwards.
    SetActiveIfSet(BlackImg, false);
}

void IntroHelpManager::JumpFunction() {
    RestoreHud();
    SetActiveIfSet(HelpImg4, false);
    SetActiveIfSet(Arrow3, false);
}

void IntroHelpManager::ShowCamHelp() {
    CentreStick();
    MakeAllInvisible();
    for (auto* go : {&BlackImg, &HelpImg3, &handForCam}) SetActiveIfSet(*go, true);
}

void IntroHelpManager::CallWellDone() {
    CentreStick();
    // Sets an absolute local rotation, so a second call leaves the camera where it is and does not
    // turn it back.
    if (FinalCamObj) FinalCamObj->transform().SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
    MakeAllInvisible();
    Invoke(&IntroHelpManager::CallLevelComplete, kLevelCompleteAfter);
}

void IntroHelpManager::CallLevelComplete() {
    // The results screen belongs to the front end; a build without it goes back to the menu (or the first
    // level) rather than leaving the player on the final shot.
    for (const char* scene : {kLevelComplete, "Menu", "Level1"})
        if (engine::SceneManager::Exists(scene)) {
            // The first scene that exists wins and ends the search; if none of the three exists,
            // nothing is loaded.
            engine::SceneManager::LoadScene(scene);
            return;
        }
}

// The strings are the names content fills these references by, so they must match the content. The
// two progress flags are left out and start false in each new object.
void IntroHelpManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("LiftImg", LiftImg);
    r("ThrowImg", ThrowImg);
    r("kickBtn", kickBtn);
    r("PunchBtn", PunchBtn);
    r("HealthImg", HealthImg);
    r("JumpImg", JumpImg);
    r("MoveImg", MoveImg);
    r("BlackImg", BlackImg);
    r("HelpImg", HelpImg);
    r("MoveForwardHelp", MoveForwardHelp);
    r("HelpImg2", HelpImg2);
    r("Arrow1", Arrow1);
    r("Arrow2", Arrow2);
    r("HelpImg3", HelpImg3);
    r("handForCam", handForCam);
    r("HelpImg4", HelpImg4);
    r("Arrow3", Arrow3);
    r("EnemyObj1", EnemyObj1);
    r("EnemyObj", EnemyObj);
    r("DrumsObj", DrumsObj);
    r("FinalCamObj", FinalCamObj);
    r("TouchObj", TouchObj);
}

// Messages and bindings find methods by these strings; "CallWellDone" must stay equal to the text
// IntriLevelColliderChecker sends.
void IntroHelpManager::RegisterMethods(engine::MethodTable& m) {
    m.Add("CallWellDone", &IntroHelpManager::CallWellDone);
    m.Add("ShowPunch", &IntroHelpManager::ShowPunch);
    m.Add("CallLevelComplete", &IntroHelpManager::CallLevelComplete);
    m.Add("MakeAllInvisible", &IntroHelpManager::MakeAllInvisible);
    m.Add("MakeAllVisible", &IntroHelpManager::MakeAllVisible);
    m.Add("JumpFunction", &IntroHelpManager::JumpFunction);
    m.Add("ShowCamHelp", &IntroHelpManager::ShowCamHelp);
}

}  // namespace game
