// Registers every game component with the engine so content can name them.
#include "engine/core/Engine.h"
#include "gameplay/audio/SoundController.h"
#include "gameplay/cameras/AssistantCamFollow.h"
#include "gameplay/cameras/CamMovementControl.h"
#include "gameplay/cameras/MoveCamera.h"
#include "gameplay/cameras/OrbitCamera.h"
#include "gameplay/cameras/SmoothFollow.h"
#include "gameplay/effects/EffectsModule.h"
#include "gameplay/enemies/EnemiesModule.h"
#include "gameplay/hud/UiManager.h"
#include "gameplay/input/NewTouch.h"
#include "gameplay/missions/MissionsModule.h"
#include "gameplay/player/LiftCheckers.h"
#include "gameplay/player/ActivatingProps.h"
#include "gameplay/player/InstPlayer.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/walker/ThirdPersonCharacter.h"
#include "gameplay/walker/ThirdPersonUserControl.h"

namespace game {

void RegisterGame() {
    // The player in a level: set-up, frame step and attacks, walker, stick, cameras, HUD and sound.
    engine::Register<InstPlayer>();
    engine::Register<ActivatingProps>();
    engine::Register<PlayerController>();
    engine::Register<ThirdPersonCharacter>();
    engine::Register<ThirdPersonUserControl>();
    engine::Register<NewTouch>();
    engine::Register<SmoothFollow>();
    engine::Register<OrbitCamera>();
    engine::Register<AssistantCamFollow>();
    engine::Register<MoveCamera>();
    engine::Register<CamMovementControl>();
    engine::Register<UiManager>();
    engine::Register<SoundController>();
    // Enemies, the player's contacts with them and the level's pick-ups, and the effects they spawn.
    RegisterEnemies();
    // Lifting and throwing: the checkers on each character and the car pusher of the scene.
    engine::Register<TempliftCheck>();
    engine::Register<CheckingWhichObjToLift>();
    engine::Register<CollCheck>();
    // Vehicles, thrown-object impacts, movers and mesh damage; explosions.
    RegisterMissions();
    RegisterEffects();
}

}  // namespace game
