/*
 * Draws the picture as two textured triangles and passes a tap on to the menu-ad handler, if there
 * is one.
 */
#include "services/ads/MenuAdImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawSink.h"
#include "services/ads/MenuAdHandler_Kestrun.h"

namespace game {

void MenuAdImage::Populate(engine::UiDrawSink& sink, const engine::Rect* clip, float alpha) {
    engine::Color c = drawColor();
    c.a *= alpha;
    // Nothing is drawn until LoadKestrunAd has set the texture.
    if (c.a <= 0 || !texture) return;
    const engine::Rect r = rectTransform().rect();
    const engine::Matrix4x4& m = transform().localToWorldMatrix();
    // Two triangles share the diagonal from (0,0) to (1,1). Each corner is both texture coordinate
    // and position factor: with r.x = -100 and width 200, 1 maps to 100.
    static const engine::Vector2 kUnit[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    engine::Vertex2D verts[6];
    for (int i = 0; i < 6; ++i) {
        const engine::Vector3 p = m.MultiplyPoint3x4({r.x + kUnit[i].x * r.width, r.y + kUnit[i].y * r.height, 0});
        verts[i] = {{p.x, p.y}, kUnit[i], c};
    }
    sink.AddTriangles(verts, 6, texture.get(), clip);
}

void MenuAdImage::OnPointerClick(const engine::PointerEventData&) {
    if (MenuAdHandler_Kestrun::Instance) MenuAdHandler_Kestrun::Instance->OnAdClick();
}

}  // namespace game
