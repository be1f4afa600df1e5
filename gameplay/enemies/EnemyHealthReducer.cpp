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
    if (EnemyHealth)
        if (auto* image = EnemyHealth->GetComponent<engine::Image>()) image->fillAmount = Temp * 0.01f;
}

}  // namespace game
