// Registration of engine/render: the components content can name (Camera, MeshFilter, MeshRenderer, Light,
// RenderSettings, ParticleSystem, LineRenderer, TextMesh, SpriteRenderer, FigurePose) and their named
// methods. Called from the application's module registration; idempotent.
//
// Dependencies: engine/render uses engine/core, engine/data and engine/anim (FigurePose reads animators);
// engine/ui draws through its Draw2D; engine/app owns the window and attaches it to the RenderSystem.
#pragma once

namespace engine {

void RegisterRenderModule();

}  // namespace engine
