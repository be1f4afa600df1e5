// The attacks of PlayerController: punch and kick combos, the super power and their timed effects.
#include "gameplay/player/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/audio/SoundController.h"
#include "gameplay/player/PlayerKeys.h"
#include "gameplay/player/CharacterTable.h"

#include <string>

namespace game {

using engine::PlayerPrefs;

namespace {

bool AttacksBlocked() { return PlayerPrefs::GetInt(PlayerKeys::CanAttack) != 0; }

void SetBoxCollider(const engine::Ref<engine::GameObject>& go, bool on) {
    if (!go) return;
    if (auto* box = go->GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}

}  // namespace

void PlayerController::ComboStep(int& counter, int limit, const char* prefix) {
    if (!m_Animator) return;
    // A looping state counts its loops, so a long-running "Grounded" is far past its half and always advances.
    if (m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 0.5f) ++counter;
    // With the counter still 0 the step names "Punch0"/"Kick0", which is no state of the combo: the press changes
    // nothing. It is skipped here rather than handed to the animator, which would log a warning for every such
    // press (button mashing in the first half of a stand makes many).
    if (counter > 0) {
        m_Animator->CrossFade(prefix + std::to_string(counter), 0.25f, 0);
        ++SwingCount;
    }
    if (counter >= limit) counter = 0;
}

void PlayerController::PunchFunction() {
    if (AttacksBlocked() || !CanClickKick) return;
    ComboStep(PunchingValue, 5, "Punch");
    CanClickKick = false;
    Invoke(&PlayerController::MakeCanClickKickTrue, 0.2f);
    const int n = PlayerKeys::SelectedCharacter();
    if (CharacterTable::Find(n) && PlayerPrefs::GetInt(PlayerKeys::SelectedWeaponNo(n)) >= 1 &&
        SoundController::Static())
        SoundController::Static()->WeaponSwig();
}

void PlayerController::KickFunction() {
    if (AttacksBlocked() || !CanClickKick) return;
    SetLegHitBoxes(true);
    ComboStep(KickValue, 3, "Kick");
    CanClickKick = false;
    Invoke(&PlayerController::MakeCanClickKickTrue, 1.1f);
}

void PlayerController::SuperPowerFunction() {
    if (AttacksBlocked() || !CanClickKick || PlayerPrefs::GetInt(PlayerKeys::PunchValue) < 100) return;
    Invoke(&PlayerController::SuperPowerEffect1, 0.35f);
    Invoke(&PlayerController::SuperPowerEffect3, 0.5f);
    engine::Debug::Log("SuperPunchBTnPressed");
    if (m_Animator) m_Animator->CrossFade("SuperPower", 0.25f, 0);
    Invoke(&PlayerController::FallFunction, 2.5f);
    CanClickKick = false;
    Invoke(&PlayerController::MakeCanClickKickTrue, 0.8f);
    // The frame step starts the charging tick again on the next frame.
    PlayerPrefs::SetInt(PlayerKeys::PunchValue, 0);
}

void PlayerController::MakeCanClickKickTrue() {
    CanClickKick = true;
    SetLegHitBoxes(false);
}

void PlayerController::SetLegHitBoxes(bool on) {
    SetBoxCollider(RightLeg, on);
    SetBoxCollider(LeftLeg, on);
}

void PlayerController::SuperPowerEffect1() {
    if (SuperPowerEffect) SuperPowerEffect->SetActive(true);
    Invoke(&PlayerController::SuperPowerEffect2, 1.25f);
}

void PlayerController::SuperPowerEffect2() {
    if (SuperPowerEffect) SuperPowerEffect->SetActive(false);
}

void PlayerController::SuperPowerEffect3() {
    // The crater stays for the rest of the level.
    const engine::Ref<engine::GameObject> crater = engine::Resources::Load<engine::GameObject>("CraterMobile");
    if (!crater) return;
    const engine::Vector3 p = transform().position();
    engine::Instantiate(*crater, engine::Vector3(p.x, 0.46f, p.z), engine::Quaternion::Euler(90, 0, 0));
}

void PlayerController::FallFunction() { PlayerPrefs::SetInt(PlayerKeys::NormalFall, 1); }

}  // namespace game
