#include "gameplay/effects/ClearScene.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace game {

namespace {

// True when the nearest collider under the pointer, seen through the main camera, is one of `go`'s own.
bool PointerOn(const engine::GameObject& go) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit)) return false;
    return hit.collider && &hit.collider->gameObject() == &go;
}

}  // namespace

void ClearScene::Update() {
    if (engine::Input::GetMouseButtonDown(0)) pressed_ = PointerOn(gameObject());
    if (engine::Input::GetMouseButtonUp(0)) {
        if (pressed_) Clear();
        pressed_ = false;
    }
}

void ClearScene::Clear() {
    for (const char* tag : {"box", "shrapnel"})
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag)) engine::Destroy(go);
}

}  // namespace game
