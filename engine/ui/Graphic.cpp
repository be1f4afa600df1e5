/*
 * Works out a graphic's tint on demand from a stored start colour, end colour, start time and
 * duration, so a fade needs no per-frame update. Starting a fade rewrites those fields, and
 * drawColor multiplies the result into the base colour. The canvas lookup and hit test both go
 * through rectTransform(), which adds the component if it is absent.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
double Now(bool unscaled) { return unscaled ? Time::unscaledTime() : Time::time(); }
}  // namespace

RectTransform& Graphic::rectTransform() const {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

Canvas* Graphic::canvas() const { return rectTransform().canvas(); }

Color Graphic::tint() const {
    // Also keeps a zero duration out of the division below.
    if (fadeDuration_ <= 0) return fadeTo_;
    const float t = static_cast<float>((Now(fadeUnscaled_) - fadeStart_) / fadeDuration_);
    return t >= 1 ? fadeTo_ : Color::Lerp(fadeFrom_, fadeTo_, t);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Read before the fade fields change, so a fade interrupted halfway continues from the tint it
    // had reached.
    const Color now = tint();
    if (!useAlpha) target.a = now.a;
    fadeFrom_ = now;
    fadeTo_ = target;
    fadeUnscaled_ = ignoreTimeScale;
    fadeStart_ = Now(ignoreTimeScale);
    fadeDuration_ = duration > 0 ? duration : 0;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = tint();
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

Color Graphic::drawColor() const { return color * tint(); }

bool Graphic::IsRaycastLocationValid(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

void Graphic::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("color", color);
    r("raycastTarget", raycastTarget);
}

void Graphic::Awake() { rectTransform(); }

}  // namespace engine
