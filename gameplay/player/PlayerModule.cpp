/*
 * Makes the player components known to the engine, hooks the character table's check into the
 * content checks and connects the revive grant to the player.
 */
#include "gameplay/player/PlayerModule.h"

#include "engine/data/Content.h"
#include "gameplay/player/ActivatingProps.h"
#include "gameplay/player/CharacterTable.h"
#include "gameplay/player/InstPlayer.h"
#include "gameplay/player/LiftCheckers.h"
#include "gameplay/player/PlayerContacts.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/SaveMe.h"
#include "services/ads/BridgeManager_Kestrun.h"

namespace game {

void RegisterPlayer() {
    engine::AddContentCheck("characters", CharacterTable::Check);
    engine::Register<InstPlayer>();
    engine::Register<ActivatingProps>();
    engine::Register<PlayerController>();
    engine::Register<PlayerContacts>();
    engine::Register<TempliftCheck>();
    engine::Register<CheckingWhichObjToLift>();
    engine::Register<CollCheck>();
    engine::Register<SaveMe>();
    // A completed rewarded video with the revive placement brings the active player back.
    BridgeManager_Kestrun::Grants().revive = [] {
        // The player is looked up when the grant arrives, not at registration, so the revive
        // reaches the current instance, or nobody if there is none.
        if (PlayerController* p = PlayerController::Instance().get()) p->SaveMe();
    };
}

}  // namespace game
