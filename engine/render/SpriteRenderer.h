// SpriteRenderer: an image from content/images/<sprite>.png drawn in the world as a quad on the object's
// local XY plane, centred on the object, pixelsPerUnit image pixels to a world unit, tinted by `color`, unlit
// and visible from both sides. A missing image draws nothing (the load error is reported once).
#pragma once

#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

class SpriteRenderer : public Renderer {
    BT_OBJECT(SpriteRenderer, Renderer)
  public:
    std::string sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    float pixelsPerUnit = 100;

    // The image in use (loaded on first need; null when missing).
    std::shared_ptr<Texture2D> texture();
    // Code-made or downloaded images; clears `sprite`.
    void SetTexture(std::shared_ptr<Texture2D> texture);

    Bounds bounds() const override;
    void Submit(const RenderView& view) override;
    void Reflect(Reflector& r) override;

  private:
    Vector2 HalfSize() const;

    std::shared_ptr<Texture2D> texture_;
    std::string loaded_;  // the sprite name texture_ came from
};

}  // namespace engine
