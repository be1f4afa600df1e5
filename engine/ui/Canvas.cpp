/*
 * Answers scale and size questions for a whole canvas tree by climbing to its topmost Canvas and
 * reading the scaler there, so nested canvases share one scale. Nothing is cached: each call walks
 * the parents again and reads the current screen size. Enabling and disabling add the canvas to
 * UiSystem and remove it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = GetComponent<Canvas>();
    // The walk goes on past the first hit, so the topmost Canvas wins.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const CanvasScaler* s = root->GetComponent<CanvasScaler>();
    return s && s->enabled() ? s->ScaleFactorFor(Screen::width, Screen::height) : 1.0f;
}

Vector2 Canvas::referenceSize() const {
    // A 2560x1440 screen with a factor of 2 gives 1280x720.
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

RectTransform& Canvas::rectTransform() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

void Canvas::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("renderMode", renderMode);
    r("sortingOrder", sortingOrder);
    r("overrideSorting", overrideSorting);
}

void Canvas::Awake() {
    // Place the canvas now, so objects woken after it (and code in their Awake) see the final layout.
    rectTransform().SyncLayout();
}
void Canvas::OnEnable() { UiSystem::Get().AddCanvas(*this); }
void Canvas::OnDisable() { UiSystem::Get().RemoveCanvas(*this); }

}  // namespace engine
