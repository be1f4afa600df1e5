// Graphic: the base of everything a canvas draws (Image, Text). A graphic draws its RectTransform's rectangle
// and, when raycastTarget is set, catches pointer events over that rectangle (even when fully transparent,
// which is how invisible blockers are made).
//
// The drawn colour is `color` times the transition tint (set by a Selectable's colour transition or a
// Toggle's checkmark fade, the scene model's canvas renderer colour) times the alpha of the CanvasGroups
// above it. The tint fades over time on the unscaled clock by default, so buttons still respond behind a
// paused game.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Canvas;
class RectTransform;
class UiDrawSink;

class Graphic : public Behaviour {
    BT_OBJECT(Graphic, Behaviour)
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // Fades the tint to `target` over `duration` seconds (at once for 0). useAlpha false keeps the tint's
    // alpha.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The tint now (white unless a transition set one).
    Color tint() const;
    // color * tint, with the tint's fade at the current time.
    Color drawColor() const;

    // Puts this graphic's geometry into the sink. `alpha` is the product of the CanvasGroup alphas above it.
    virtual void Populate(UiDrawSink& sink, const Rect* clip, float alpha) = 0;
    // Whether the screen point is over the graphic (inside its rectangle, as transformed on screen).
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const;

    void Reflect(Reflector& r) override;
    void Awake() override;

private:
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
    bool fadeUnscaled_ = true;
};

}  // namespace engine
