// InstantiateEnemy: wakes the pre-placed, inactive enemies of `Enemies` one by one, the first 10 s after its
// object starts and then every 10 s, six in all (at 10, 20, ... 60 s); later entries stay asleep. A list of
// fewer than six wakes those there are and stops at its end; an entry that is gone is skipped in its turn.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace game {

class InstantiateEnemy : public engine::Behaviour {
    BT_OBJECT(InstantiateEnemy, engine::Behaviour)
public:
    static constexpr int kWaves = 6;

    std::vector<engine::Ref<engine::GameObject>> Enemies;
    // Working state: 1 + the number of turns taken, and the index of the next enemy.
    int Count = 1;
    int CountForEnemy = 0;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void Start() override;
    void Update() override;
    void InstEnemy();

private:
    bool stopped_ = false;
};

}  // namespace game
