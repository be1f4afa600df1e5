/*
 * Draws an image as one textured quad whose corners come from the image size and the object's
 * matrix. The image is either loaded by name on first need or handed in through SetTexture, and
 * both end up in the same cached pointer.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"

namespace engine {

std::shared_ptr<Texture2D> SpriteRenderer::texture() {
    // An empty name keeps the current image, which is how one given to SetTexture survives.
    if (!sprite.empty() && sprite != loaded_) {
        texture_ = RenderSystem::Get().LoadSprite(sprite);
        // Remembered even when the load gave null, so a missing image is not requested again on
        // every call.
        loaded_ = sprite;
    }
    return texture_;
}

void SpriteRenderer::SetTexture(std::shared_ptr<Texture2D> t) {
    texture_ = std::move(t);
    sprite.clear();
    loaded_.clear();
}

Vector2 SpriteRenderer::HalfSize() const {
    // Reads the cached image without loading it, so before the first load the size is zero.
    if (!texture_) return {};
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    // 200 pixels at 100 per unit give a half width of 1.
    return {texture_->width() / ppu * 0.5f, texture_->height() / ppu * 0.5f};
}

Bounds SpriteRenderer::bounds() const {
    const Vector2 h = HalfSize();
    const Matrix4x4& m = transform().localToWorldMatrix();
    Bounds b{m.MultiplyPoint3x4({-h.x, -h.y, 0}), {}};
    b.Encapsulate(m.MultiplyPoint3x4({h.x, -h.y, 0}));
    b.Encapsulate(m.MultiplyPoint3x4({h.x, h.y, 0}));
    b.Encapsulate(m.MultiplyPoint3x4({-h.x, h.y, 0}));
    return b;
}

void SpriteRenderer::Submit(const RenderView& view) {
    // Must come before HalfSize, which depends on the image this call may load.
    std::shared_ptr<Texture2D> t = texture();
    if (!t || t->width() == 0) return;
    const Vector2 h = HalfSize();
    const Matrix4x4& m = transform().localToWorldMatrix();
    // Flipping swaps texture coordinates and leaves the corners in place: flipX gives u0 = 1, u1 =
    // 0.
    const float u0 = flipX ? 1.0f : 0.0f, u1 = 1 - u0, v0 = flipY ? 1.0f : 0.0f, v1 = 1 - v0;
    const WorldVertex q[4] = {{m.MultiplyPoint3x4({-h.x, -h.y, 0}), {u0, v0}, color},
                              {m.MultiplyPoint3x4({h.x, -h.y, 0}), {u1, v0}, color},
                              {m.MultiplyPoint3x4({h.x, h.y, 0}), {u1, v1}, color},
                              {m.MultiplyPoint3x4({-h.x, h.y, 0}), {u0, v1}, color}};
    view.device.AddWorldQuad(q, WorldMode::Texture, t.get());
}

void SpriteRenderer::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("sprite", sprite);
    r("color", color);
    r("flipX", flipX);
    r("flipY", flipY);
    r("pixelsPerUnit", pixelsPerUnit);
}

}  // namespace engine
