/*
 * Passes the module's component types to Register one by one, keeping no state of its own; the
 * list is written out by hand, so a new component type of this module needs its own call here.
 */
#include "engine/render/RenderModule.h"

#include "engine/render/Camera.h"
#include "engine/render/FigurePose.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

void RegisterRenderModule() {
    Register<Camera>();
    Register<MeshFilter>();
    Register<MeshRenderer>();
    Register<Light>();
    Register<RenderSettings>();
    Register<ParticleSystem>();
    Register<LineRenderer>();
    Register<TextMesh>();
    Register<SpriteRenderer>();
    Register<FigurePose>();
}

}  // namespace engine
