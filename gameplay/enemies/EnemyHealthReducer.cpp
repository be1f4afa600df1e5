#include "gameplay/enemies/EnemyHealthReducer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "gameplay/enemies/EnemyController.h"

namespace game {

void EnemyHealthReducer::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("EnemyObj", EnemyObj);
    r("EnemyHealth", EnemyHealth);
    r("StartingHealth", StartingHealth);
}

void EnemyHealthReducer::Update() {
    auto* enemy = EnemyObj ? EnemyObj->GetComponent<EnemyController>() : nullptr;
    if (!enemy) return;
    float health = enemy->HealthOfTheEnemy;
    Temp = StartingHealth > 0 ? health / StartingHealth * 100 : (health > 0 ? 100.0f : 0.0f);
    if (!EnemyHealth) return;
    float fill = Temp * 0.01f;
    if (auto* image = EnemyHealth->GetComponent<engine::Image>()) {
        image->fillAmount = fill;
    } else {
        // A bar in the 3D world (over an enemy's head) is a pivot scaled along X by the same fill, clamped as an
        // image clamps it.
        engine::Vector3 s = EnemyHealth->transform().localScale();
        EnemyHealth->transform().SetLocalScale({engine::Mathf::Clamp01(fill), s.y, s.z});
    }
}

}  // namespace game
