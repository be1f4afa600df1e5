#include "gameplay/player/PlayerModule.h"

#include "gameplay/player/InstPlayer.h"
#include "engine/data/Content.h"
#include "gameplay/player/ActivatingProps.h"
#include "gameplay/player/CharacterTable.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerContacts.h"

namespace game {

void RegisterPlayer() {
    engine::AddContentCheck("characters", CharacterTable::Check);
    engine::Register<InstPlayer>();
    engine::Register<ActivatingProps>();
    engine::Register<PlayerController>();
    engine::Register<PlayerContacts>();
}

}  // namespace game
