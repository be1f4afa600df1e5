/*
 * Derives a control's look from two pointer flags and its interactability, instead of storing the
 * look directly. The pointer callbacks set a flag and call ApplyState, which starts a colour fade
 * when the derived state differs from the last one applied. Awake finds the graphic to tint,
 * OnEnable applies the first tint at once and OnDisable clears the tracking.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void ColorBlock::Reflect(Reflector& r) {
    r("normalColor", normalColor);
    r("highlightedColor", highlightedColor);
    r("pressedColor", pressedColor);
    r("disabledColor", disabledColor);
    r("colorMultiplier", colorMultiplier);
    r("fadeDuration", fadeDuration);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(transform());
}

SelectionState Selectable::currentSelectionState() const {
    // The order of the tests sets the priority: Disabled hides any pointer state. Pressed needs
    // both flags, so sliding off a held control shows Normal and sliding back shows Pressed again.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState(bool instant) {
    const SelectionState s = currentSelectionState();
    // Without this test the call made each frame would restart the fade again and again.
    if (applied_ && s == appliedState_ && !instant) return;
    applied_ = true;
    appliedState_ = s;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (s) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0 : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // UiSystem updates hover before it sends the down, so pointerInside_ is already set and the
    // pressed tint starts here.
    pointerDown_ = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    ApplyState(false);
}

void Selectable::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("interactable", interactable);
    r("targetGraphic", targetGraphic);
    r("colors", colors);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    if (!targetGraphic) targetGraphic = GetComponentInChildren<Graphic>(true);
}

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
    // A disabled component is sent no exit or up, so flags left set would show it hovered or
    // pressed when it is enabled again. Clearing applied_ makes the next ApplyState run even if
    // the state is the same.
    pointerInside_ = false;
    pointerDown_ = false;
    applied_ = false;
    if (Graphic* g = targetGraphic.get())
        g->CrossFadeColor(colors.normalColor * colors.colorMultiplier, 0, true, true);
}

// Interactable can change without an event (a flag set by game code, a CanvasGroup above): follow it each
// frame.
void Selectable::Update() { ApplyState(false); }

}  // namespace engine
