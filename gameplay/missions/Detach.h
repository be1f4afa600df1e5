// ShowAndLeaveBehind: how a wreck blows up. The explosion effect that hangs on a vehicle is shown, detached
// keeping its world placement, and the object it hung on is hidden: the vehicle disappears, its explosion stays.
// An effect without a parent is only shown; an unset one does nothing.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

inline void ShowAndLeaveBehind(const engine::Ref<engine::GameObject>& effect) {
    if (!effect) return;
    effect->SetActive(true);
    engine::Transform* parent = effect->transform().parent();
    effect->transform().SetParent(nullptr, true);
    if (parent) parent->gameObject().SetActive(false);
}

}  // namespace game
