/*
 * Hands the game's components to the engine by running the folders' registration functions one
 * after another. It keeps no state of its own and reports no result, so content that names a
 * component has to load afterwards.
 */
#include "gameplay/RegisterGame.h"

#include "gameplay/audio/AudioModule.h"
#include "gameplay/cameras/CamerasModule.h"
#include "gameplay/effects/EffectsModule.h"
#include "gameplay/enemies/EnemiesModule.h"
#include "gameplay/hud/HudModule.h"
#include "gameplay/input/InputModule.h"
#include "gameplay/missions/MissionsModule.h"
#include "gameplay/player/PlayerModule.h"
#include "gameplay/walker/WalkerModule.h"

namespace game {

void RegisterGame() {
    RegisterPlayer();
    RegisterWalker();
    RegisterInput();
    RegisterCameras();
    RegisterHud();
    RegisterAudio();
    RegisterEnemies();
    RegisterMissions();
    RegisterEffects();
    RegisterMissions();
}

}  // namespace game
