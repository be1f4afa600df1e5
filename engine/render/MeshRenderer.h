// MeshRenderer: draws the mesh of the MeshFilter on its object with a Material (colour, lit or unlit).
// A colour with alpha below 1 is drawn translucent, sorted far to near after the opaque meshes.
// castsBlobShadow puts a soft dark disc on the ground under the renderer (see RenderSystem for placement).
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

struct Material {
    Color color = Color::white();
    bool lit = true;  // false: flat colour, no light (markers, radar icons, glowing bits)
};

class MeshRenderer : public Renderer {
    BT_OBJECT(MeshRenderer, Renderer)
  public:
    Material material;
    bool castsBlobShadow = false;

    Bounds bounds() const override;
    void Submit(const RenderView& view) override;
    bool castsShadow() const override { return castsBlobShadow; }
    void Reflect(Reflector& r) override;

  private:
    MeshFilter* Filter() const;
    mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
