/*
 * Polls the left button, casts one ray from the main camera and compares the transform it hit with
 * the object's own.
 */
#include "gameplay/effects/Tap.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace game {

bool TappedThis(const engine::GameObject& go) {
    if (!engine::Input::GetMouseButtonDown(0)) return false;
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera a press counts as no tap.
    if (!cam) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit)) return false;
    if (!hit.collider) return false;
    const engine::Transform& t = hit.collider->transform();
    return &t == &go.transform() || t.IsChildOf(go.transform());
}

}  // namespace game
