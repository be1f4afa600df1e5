/*
 * Polls the damage counter each frame, books the wreck in the preferences at once and leaves sound
 * and visuals to a delayed call.
 */
#include "gameplay/missions/VehicleDamageCount.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/audio/SoundController.h"
#include "gameplay/missions/Detach.h"
#include "gameplay/player/PlayerKeys.h"

namespace game {

void VehicleDamageCount::Update() {
    // A blow of 100 on a counter of 30 leaves -70, hence the test for a range and not for exactly
    // 0. Once TempBool is false, later frames stop here, so neither the count nor the delayed call
    // repeats.
    if (DamageCount > 0 || !TempBool) return;
    engine::PlayerPrefs::SetInt(PlayerKeys::CountForCarsDamaged,
                                engine::PlayerPrefs::GetInt(PlayerKeys::CountForCarsDamaged) + 1);
    Invoke(&VehicleDamageCount::CallExplosion, 3.5f);
    TempBool = false;
}

void VehicleDamageCount::CallExplosion() {
    if (SoundController::Static()) SoundController::Static()->PlayCarExplosionSound();
    ShowAndLeaveBehind(Level3CarExplosion);
}

void VehicleDamageCount::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("DamageCount", DamageCount);
    r("Level3CarExplosion", Level3CarExplosion);
    r("TempBool", TempBool);
}

void VehicleDamageCount::RegisterMethods(engine::MethodTable& m) {
    m.Add("CallExplosion", &VehicleDamageCount::CallExplosion);
}

}  // namespace game
