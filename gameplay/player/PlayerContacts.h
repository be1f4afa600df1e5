// PlayerContacts: the active character's contact handler. It sits beside PlayerController on each character
// and handles whatever enters the character's trigger: enemy hands and legs, street objects and cars struck by
// the player's own attacks, health boxes, the key, the destination, help and task zones, the fail collider and
// the zones that wake enemies. The rows are tested in a fixed order and every matching row runs (a tag change
// made by one row is seen by the rows after it). Contacts keep working while the player is dead.
//
// Struck lamps get the impact component; a struck car's driving component is switched off. On destruction levels
// counted hits lower the struck object's damage counter and give the player's destruction awards. Radar-map
// markers arrive with the radar map.
#pragma once

#include "engine/core/Component.h"

namespace game {

class PlayerController;

class PlayerContacts : public engine::Behaviour {
    BT_OBJECT(PlayerContacts, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& m);
    void OnTriggerEnter(engine::Collider& other) override;

    void MakeTempBoolTrue();
    void MakeSoundBoolTrue();
    void MakeTaskTrue();
    void ShowTask();
    void ShowTask1();

private:
    PlayerController* Player() const;
    void HurtVoice();
    // Damage of the enemy whose hand or leg entered; false when the entering collider has no enemy.
    static bool EnemyStamina(const engine::Collider& other, float& stamina);
    void StrikeCar(engine::GameObject& car, float impulse, bool super);
    void SpawnAt(const char* templateName, const char* anchorName);
};

}  // namespace game
