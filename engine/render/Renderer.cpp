/*
 * Ties a renderer's enabled state to its registration with the render system and supplies
 * point-sized default bounds.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"

namespace engine {

Bounds Renderer::bounds() const { return {transform().position(), Vector3::zero()}; }

void Renderer::OnEnable() { RenderSystem::Get().Add(this); }

void Renderer::OnDisable() { RenderSystem::Get().Remove(this); }

}  // namespace engine
