/*
 * Binds the effects' classes to the engine in a single function, one call per component type. The
 * groups follow what the components are used for, not the headers they come from, and one header
 * may supply several types. The mesh-collecting helpers that the mergers share are plain
 * functions, so they have no entry here.
 */
#include "gameplay/effects/EffectsModule.h"

#include "gameplay/effects/AddForce.h"
#include "gameplay/effects/BallController.h"
#include "gameplay/effects/BoomBox.h"
#include "gameplay/effects/BoxEmitter.h"
#include "gameplay/effects/CallRunTimeBatcher.h"
#include "gameplay/effects/CameraShaker.h"
#include "gameplay/effects/ClearScene.h"
#include "gameplay/effects/DestroyParticleSystem.h"
#include "gameplay/effects/DevJoysticks.h"
#include "gameplay/effects/DeveloperControls.h"
#include "gameplay/effects/DisableRenderer.h"
#include "gameplay/effects/GenerateParticles.h"
#include "gameplay/effects/InstCar.h"
#include "gameplay/effects/InstantiateBullet.h"
#include "gameplay/effects/InstantiateEnemy.h"
#include "gameplay/effects/LightDecay.h"
#include "gameplay/effects/MeshCombinerEditor.h"
#include "gameplay/effects/MouseorbitImproved.h"
#include "gameplay/effects/Move.h"
#include "gameplay/effects/ResourceLoaders.h"
#include "gameplay/effects/RuntimeBatcher.h"
#include "gameplay/effects/Spinners.h"
#include "gameplay/effects/dREduceDrawCall.h"

namespace game {

// A new component needs both its include above and a line here. Leaving the line out still
// compiles, so nothing at build time points to the omission.
void RegisterEffects() {
    // Explosions.
    engine::Register<BoomBox>();
    engine::Register<CameraShaker>();
    engine::Register<BoxEmitter>();
    // Spawners, projectiles and resource loaders.
    engine::Register<InstCar>();
    // InstObjects, LoadBullet and LoadFromRes all come from ResourceLoaders.h.
    engine::Register<InstObjects>();
    engine::Register<LoadBullet>();
    engine::Register<LoadFromRes>();
    engine::Register<InstantiateEnemy>();
    // Despite its name this is the projectile itself: it flies and reacts to hits, and what it
    // instantiates is smoke.
    engine::Register<InstantiateBullet>();
    engine::Register<AddForce>();
    // Small visual effects.
    engine::Register<DestroyParticleSystem>();
    engine::Register<GenerateParticles>();
    engine::Register<LightDecay>();
    engine::Register<ClearScene>();
    engine::Register<DisableRenderer>();
    // The three spinners share Spinners.h and differ in axis and in whether Speed counts per
    // second or per frame.
    engine::Register<Rotate>();
    engine::Register<RotateTyre>();
    engine::Register<Rotatey>();
    // Draw-call merging.
    engine::Register<dREduceDrawCall>();
    engine::Register<MeshCombinerEditor>();
    // Has no Start of its own, so it merges nothing until CombineMeshes is called, whereas
    // MeshCombinerEditor merges in its own Start.
    engine::Register<RuntimeBatcher>();
    engine::Register<CallRunTimeBatcher>();
    // Developer and test controls.
    engine::Register<JoystickForCamControl>();
    engine::Register<JoystickForCharControl>();
    engine::Register<UiMultiTouch>();
    engine::Register<MouseorbitImproved>();
    engine::Register<Move>();
    engine::Register<BallController>();
    engine::Register<InitDemo_1>();
    engine::Register<Reset>();
    engine::Register<Test>();
    engine::Register<FPSHUD>();
    engine::Register<NewBehaviourScript>();
}

}  // namespace game
