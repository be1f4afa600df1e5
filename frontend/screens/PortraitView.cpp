/*
 * Keeps a camera's viewport on top of an interface rectangle. Fit runs on enabling and again in
 * each LateUpdate, after the frame's Update calls have moved things; OnDisable switches the camera
 * off.
 */
#include "frontend/screens/PortraitView.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PortraitView::OnEnable() { Fit(); }

void PortraitView::OnDisable() {
    if (PortraitCamera) PortraitCamera->SetEnabled(false);
}

void PortraitView::LateUpdate() { Fit(); }

void PortraitView::Fit() {
    if (!PortraitCamera) return;
    if (!rect_) rect_ = gameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform* rect = rect_.get();
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    if (!rect || w <= 0 || h <= 0) return;
    const engine::Rect r = rect->worldRect();
    // The viewport is in fractions of the screen: on 1000 by 500 pixels, a frame at (250, 100)
    // sized 500 by 250 becomes (0.25, 0.2, 0.5, 0.5).
    engine::Rect view{r.x / w, r.y / h, r.width / w, r.height / h};
    const bool onScreen = view.x < 1 && view.y < 1 && view.x + view.width > 0 && view.y + view.height > 0;
    PortraitCamera->rect = view;
    PortraitCamera->SetEnabled(onScreen && view.width > 0 && view.height > 0);
}

void PortraitView::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("PortraitCamera", PortraitCamera);
}

}  // namespace game
