/*
 * Registers the five camera components of this folder; a new camera needs its own line here, or
 * content cannot name it.
 */
#include "gameplay/cameras/CamerasModule.h"

#include "gameplay/cameras/AssistantCamFollow.h"
#include "gameplay/cameras/CamMovementControl.h"
#include "gameplay/cameras/MoveCamera.h"
#include "gameplay/cameras/OrbitCamera.h"
#include "gameplay/cameras/SmoothFollow.h"

namespace game {

void RegisterCameras() {
    engine::Register<SmoothFollow>();
    engine::Register<OrbitCamera>();
    engine::Register<AssistantCamFollow>();
    engine::Register<MoveCamera>();
    engine::Register<CamMovementControl>();
}

}  // namespace game
