// GameData: the service layer's own flags, kept apart from the game's progress keys: whether the player rated
// the game, whether the promo code was used, and which cross-promotion list is on the device.
#pragma once

#include "engine/core/Reflect.h"

#include <string>
#include <vector>

namespace game {

struct GameData {
    bool isPromoCodeApplied = false;
    bool isRated = false;
    std::vector<std::string> miniMoregames;
    int miniMoregamesVersion = 0;
    void Reflect(engine::Reflector& r);
};

}  // namespace game
