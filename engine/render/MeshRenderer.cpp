/*
 * Draws and measures the mesh held by the MeshFilter on the same object, looking the filter up
 * once and caching it. Without a filter or mesh nothing is submitted and the base class bounds are
 * used.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>

namespace engine {

MeshFilter* MeshRenderer::Filter() const {
    if (MeshFilter* f = filter_.get()) return f;
    MeshFilter* f = GetComponent<MeshFilter>();
    // A failed lookup is not remembered: the next call searches again, so a filter added later is
    // found.
    filter_ = f;
    return f;
}

Bounds MeshRenderer::bounds() const {
    MeshFilter* f = Filter();
    if (!f || !f->sharedMesh() || f->sharedMesh()->vertexCount() == 0) return Renderer::bounds();
    const Bounds& b = f->sharedMesh()->bounds();
    const Matrix4x4& m = transform().localToWorldMatrix();
    // World AABB of the transformed local box: centre moves, extents project onto each world axis.
    Bounds out;
    out.center = m.MultiplyPoint3x4(b.center);
    // Absolute values make each local axis add its full reach. A box with extents 1 turned 45
    // degrees about Y reaches 0.707 + 0.707 = 1.414 along world X.
    for (int axis = 0; axis < 3; ++axis) {
        float e = 0;
        for (int c = 0; c < 3; ++c) e += std::fabs(m.m[c][axis]) * b.extents[c];
        out.extents[axis] = e;
    }
    return out;
}

void MeshRenderer::Submit(const RenderView& view) {
    MeshFilter* f = Filter();
    if (!f || !f->sharedMesh()) return;
    view.device.DrawMesh(f->sharedMesh(), transform().localToWorldMatrix(), material.color, material.lit);
}

void MeshRenderer::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("color", material.color);
    r("lit", material.lit);
    r("castsBlobShadow", castsBlobShadow);
}

}  // namespace engine
