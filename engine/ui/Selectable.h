// Selectable: the base of the controls a player presses (Button, Toggle, Dropdown). It tracks the pointer
// over and on it and tints its target graphic for the state it is in:
//   Disabled     not interactable (its own flag, or a CanvasGroup above with interactable off)
//   Pressed      a pointer went down on it and is still over it
//   Highlighted  the mouse is over it
//   Normal       otherwise
// The tint is colors.<state> * colorMultiplier, faded over fadeDuration seconds of unscaled time (menus and
// pause panels work while the game's time scale is 0). The default pressed tint darkens clearly, so every
// button shows it was hit. Without a targetGraphic set in content, the graphic on the same object is used,
// else the first one below it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1};
    Color pressedColor{0.65f, 0.65f, 0.65f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    void Reflect(Reflector& r);
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Behaviour {
    BT_OBJECT(Selectable, Behaviour)
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Interactable, enabled and active, and not switched off by a CanvasGroup.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // Tints the target graphic for the current state (at once, or fading).
    void ApplyState(bool instant);

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool applied_ = false;
    SelectionState appliedState_ = SelectionState::Normal;
};

}  // namespace engine
