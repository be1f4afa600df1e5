// InstPlayer: switches on the character chosen on the selection screen. Every level holds all nine characters,
// inactive; when the level wakes, element "SelectedChar" - 1 of `Players` is activated, so only that character's
// components ever wake and start. A value outside 1..9 (or a missing element) activates nothing.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace game {

class InstPlayer : public engine::Behaviour {
    BT_OBJECT(InstPlayer, engine::Behaviour)
public:
    // Element k is character k + 1.
    std::vector<engine::Ref<engine::GameObject>> Players;

    // Runs in Awake so the character is active before any Start of the level.
    void Awake() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace game
