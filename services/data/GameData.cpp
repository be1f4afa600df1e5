#include "services/data/GameData.h"

namespace game {

void GameData::Reflect(engine::Reflector& r) {
    r("isPromoCodeApplied", isPromoCodeApplied);
    r("isRated", isRated);
    r("miniMoregames", miniMoregames);
    r("miniMoregamesVersion", miniMoregamesVersion);
}

}  // namespace game
