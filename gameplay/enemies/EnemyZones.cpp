/*
 * Two zones write the chase flags of the enemies they list. Waking also activates each object and
 * reports it to HudHold, while the opposite zone only clears the flags and leaves the objects
 * active. Empty list entries are skipped.
 */
#include "gameplay/enemies/EnemyZones.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "gameplay/enemies/EnemyController.h"
#include "gameplay/hud/HudHold.h"

namespace game {

void MakeEnemyActive::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("EnemyObjs", EnemyObjs);
}

void MakeEnemyActive::Activate() {
    for (auto& e : EnemyObjs) {
        if (!e) continue;
        e->SetActive(true);
        HudHold::EnemyWoke(e);
        // An enemy without an EnemyController, such as one run by EnemyController1, is still
        // switched on but its flags stay untouched.
        if (auto* c = e->GetComponent<EnemyController>()) {
            c->PlayerWithInRange = true;
            c->TempForStorePlayerInRange = true;
        }
    }
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void MakeEnemyInActive::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("EnemyObjs", EnemyObjs);
}

void MakeEnemyInActive::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    engine::Debug::Log("Eteeee");
    for (auto& e : EnemyObjs)
        if (e)
            if (auto* c = e->GetComponent<EnemyController>()) {
                c->PlayerWithInRange = false;
                c->TempForStorePlayerInRange = false;
            }
}

}  // namespace game
