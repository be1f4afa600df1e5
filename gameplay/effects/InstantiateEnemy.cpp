#include "gameplay/effects/InstantiateEnemy.h"

#include "engine/core/GameObject.h"

namespace game {

void InstantiateEnemy::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Enemies", Enemies);
    r("Count", Count);
    r("CountForEnemy", CountForEnemy);
}

void InstantiateEnemy::RegisterMethods(engine::MethodTable& m) { m.Add("InstEnemy", &InstantiateEnemy::InstEnemy); }

void InstantiateEnemy::Start() { InvokeRepeating(&InstantiateEnemy::InstEnemy, 10, 10); }

void InstantiateEnemy::Update() {
    if (stopped_) return;
    const bool listDone = CountForEnemy >= static_cast<int>(Enemies.size());
    if (Count >= kWaves + 1 || listDone) {
        CancelInvoke(&InstantiateEnemy::InstEnemy);
        stopped_ = true;
    }
}

void InstantiateEnemy::InstEnemy() {
    // The list may be shorter than the six turns: past its end there is nobody left to wake.
    if (CountForEnemy < 0 || CountForEnemy >= static_cast<int>(Enemies.size())) return;
    if (const auto& e = Enemies[static_cast<size_t>(CountForEnemy)]) e->SetActive(true);
    ++CountForEnemy;
    ++Count;
}

}  // namespace game
