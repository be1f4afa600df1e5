// Canvas: the root of a tree of UI objects drawn over the 3D view.
//
// Every canvas is a screen-space overlay. A root canvas (no Canvas above it) covers the screen; its scale
// factor comes from a CanvasScaler on the same object (1 without one). Root canvases draw in ascending
// sortingOrder (ties: the order their objects were created); a nested canvas draws as part of its parent
// canvas, in sibling order, unless overrideSorting is set, in which case it sorts among the root canvases by
// its own sortingOrder (and Masks above it no longer clip it; CanvasGroups above it still apply). The overlay
// layer (UiSystem::overlay) always draws last, above every scene canvas.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public Behaviour {
    BT_OBJECT(Canvas, Behaviour)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;

    // No Canvas on an ancestor. (A disabled canvas hides its whole tree, nested canvases included.)
    bool isRootCanvas() const;
    // The root canvas this one belongs to (itself when it is a root).
    Canvas* rootCanvas() const;
    // Screen pixels per canvas unit (of the root canvas).
    float scaleFactor() const;
    // The root canvas's size in canvas units: the screen size divided by the scale factor.
    Vector2 referenceSize() const;
    // True for the canvas of the always-on-top overlay layer.
    bool isOverlayLayer() const { return overlayLayer_; }

    RectTransform& rectTransform();

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    bool overlayLayer_ = false;
};

}  // namespace engine

BT_ENUM_NAMES(engine::RenderMode, {{"ScreenSpaceOverlay", 0}})
