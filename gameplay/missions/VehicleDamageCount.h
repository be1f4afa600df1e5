// VehicleDamageCount: the damage counter of a car or street prop on a destruction level. The player's counted
// hits and throws lower `DamageCount` (10 per punch or kick, 100 per super power or throw). The first frame it is
// at or below 0 the vehicle counts as wrecked ("CountForCarsDamaged" + 1, once) and 3.5 s later it blows up: the
// car explosion sound, and where the scene gives one, `Level3CarExplosion` is shown, left in place and the object
// it hung on hidden.
//
// Depends on engine/core and engine/prefs; on game code through SoundController.
#pragma once

#include "engine/core/Component.h"

namespace game {

class VehicleDamageCount : public engine::Behaviour {
    BT_OBJECT(VehicleDamageCount, engine::Behaviour)
public:
    int DamageCount = 100;
    engine::Ref<engine::GameObject> Level3CarExplosion;
    bool TempBool = true;  // not counted as wrecked yet

    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void CallExplosion();
};

}  // namespace game
