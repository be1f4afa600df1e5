/*
 * Turns an image into triangles: Populate takes the tinted colour, fits the rectangle, picks
 * unit-square vertices for a full or partial fill, and maps them through the rectangle and the
 * world matrix into the sink. The sprite loads on first use in texture(), which drawRect calls
 * only when preserveAspect is set.
 */
#include "engine/ui/Image.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawSink.h"

#include <algorithm>
#include <cmath>

namespace engine {

const Texture2D* Image::texture() const {
    // A null result is remembered too, so a failed load is not tried again until the sprite name
    // changes.
    if (!loaded_ || loadedName_ != sprite) {
        texture_ = sprite.empty() ? nullptr : RenderSystem::Get().LoadSprite(sprite);
        loadedName_ = sprite;
        loaded_ = true;
    }
    return texture_.get();
}

Rect Image::drawRect() const {
    Rect r = rectTransform().rect();
    const Texture2D* tex = preserveAspect ? texture() : nullptr;
    if (!tex || tex->width() <= 0 || tex->height() <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteAspect = static_cast<float>(tex->width()) / tex->height();
    const float rectAspect = r.width / r.height;
    const Vector2 pivot = rectTransform().pivot();
    if (spriteAspect > rectAspect) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        // Moving x by the pivot's share of the spare width keeps the pivot at local 0: a 200 by
        // 100 rectangle with pivot 0.5 and a square sprite goes from x -100 to -50, with width
        // 100.
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::Populate(UiDrawSink& sink, const Rect* clip, float alpha) {
    Color c = drawColor();
    c.a *= alpha;
    if (c.a <= 0) return;
    const Rect r = drawRect();
    if (r.width == 0 || r.height == 0) return;
    static const std::vector<Vector2> kFull{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    std::vector<Vector2> filled;
    const std::vector<Vector2>* unit = &kFull;
    if (type == ImageType::Filled) {
        filled = BuildFillTriangles(fillMethod, fillOrigin, fillAmount, fillClockwise);
        unit = &filled;
    }
    if (unit->empty()) return;
    const Matrix4x4& m = transform().localToWorldMatrix();
    std::vector<Vertex2D> verts;
    verts.reserve(unit->size());
    for (Vector2 u : *unit) {
        const Vector3 p = m.MultiplyPoint3x4({r.x + u.x * r.width, r.y + u.y * r.height, 0});
        // The unit point doubles as the texture coordinate, so a partial fill crops the sprite
        // instead of squeezing it.
        verts.push_back({{p.x, p.y}, u, c});
    }
    sink.AddTriangles(verts.data(), verts.size(), texture(), clip);
}

void Image::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("sprite", sprite);
    // "type" names the component itself in content files, so the image type is stored as "imageType".
    r("imageType", type);
    r("fillMethod", fillMethod);
    r("fillOrigin", fillOrigin);
    r("fillAmount", fillAmount);
    r("fillClockwise", fillClockwise);
    r("preserveAspect", preserveAspect);
}

}  // namespace engine
