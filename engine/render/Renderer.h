// Renderer: the base of everything the render system draws in the 3D world (MeshRenderer, SpriteRenderer,
// LineRenderer, TextMesh, ParticleSystem). A renderer is drawn while it is enabled and its object is active
// in the hierarchy, by every camera whose culling mask has the object's layer.
//
// Registration: an enabled renderer adds itself to the engine's RenderSystem in OnEnable and leaves in
// OnDisable (which also runs before OnDestroy), so the system holds only live renderers. Templates (prefab
// trees) never enable and are never drawn.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RenderDevice;
class Camera;

// What a renderer needs to submit its geometry for one camera view.
struct RenderView {
    RenderDevice& device;
    const Camera& camera;
    Vector3 cameraPosition;
    Vector3 cameraRight, cameraUp, cameraForward;
};

class Renderer : public Behaviour {
    BT_OBJECT(Renderer, Behaviour)
  public:
    // World-space bounds of what the renderer draws (empty at the object's position when it draws nothing).
    virtual Bounds bounds() const;
    // Queues the renderer's geometry for a view (called by the render system only).
    virtual void Submit(const RenderView& view) = 0;
    // True when the renderer has a blob shadow to cast.
    virtual bool castsShadow() const { return false; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
