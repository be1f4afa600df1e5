/*
 * Looks for the renderer once, at start; an object without one is left as it is.
 */
#include "gameplay/effects/DisableRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace game {

void DisableRenderer::Start() {
    if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
}

}  // namespace game
