/*
 * Activates one object by the stored character number, checking both the fixed range and the
 * list's real length before indexing.
 */
#include "gameplay/player/InstPlayer.h"

#include "gameplay/player/PlayerKeys.h"

namespace game {

void InstPlayer::Awake() {
    const int n = PlayerKeys::SelectedCharacter();
    if (n < 1 || n > 9 || static_cast<size_t>(n) > Players.size()) return;
    if (engine::GameObject* character = Players[n - 1].get()) character->SetActive(true);
}

void InstPlayer::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Players", Players);
}

}  // namespace game
