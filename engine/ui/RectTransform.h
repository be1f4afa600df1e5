// RectTransform: the layout rectangle of a UI object.
//
// How it relates to the Transform (every object keeps its ordinary Transform; this sits next to it):
// - The Transform is the truth for where the object is. Its local position is the pivot's position in the
//   parent's local space, measured from the parent's pivot; rotation and scale act around the pivot. World
//   space of an overlay canvas is screen pixels (the root canvas's Transform sits at the screen centre,
//   scaled by the canvas scale factor), so a tween that moves a UI object's Transform moves it on screen.
// - anchoredPosition is the pivot's offset from the anchor reference point (the point between the anchors
//   that the pivot picks). It is kept in step with the Transform both ways: setting it moves the Transform
//   at once, and a Transform moved by anything else (a tween, game code, SetParent) is read back into it the
//   next time the rectangle is asked for or laid out. When the parent's rectangle changes (screen resize,
//   new size or anchors), the children keep their anchoredPosition and their Transforms move.
// - The size is (anchorMax - anchorMin) * parent size + sizeDelta. A root canvas's rectangle is driven by
//   the canvas: the screen size divided by the scale factor, pivot at its centre.
// - A RectTransform loaded from a file (or copied by Instantiate) places its object by anchoredPosition; the
//   object's "position" keeps only its z. One added at run time (or added by a UI component to an object
//   that had none) starts from where the Transform already is.
//
// Sibling order (the Transform's child order) is draw order: later siblings draw over earlier ones.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
    BT_OBJECT(RectTransform, Component)
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);

    // The rectangle in the object's own local space: the pivot is at (0, 0).
    Rect rect() const;
    // Corners in world space (screen pixels for overlay canvases): bottom-left, top-left, top-right,
    // bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // The axis-aligned bounds of the world corners.
    Rect worldRect() const;
    // The rectangle in the local space of the root canvas (reference units, origin at the canvas centre).
    Rect rectInCanvas() const;

    // The parent's RectTransform, or null for a root (or an object whose parent is not a UI object).
    RectTransform* parentRect() const;
    // The canvas this object belongs to: the nearest Canvas on it or above it; null outside canvases.
    Canvas* canvas() const;

    // Brings the Transform and anchoredPosition into step (reads a moved Transform back, then places the
    // Transform from the anchors). Called for every UI object once per frame by the UI system; also on
    // demand.
    void SyncLayout();

    void Reflect(Reflector& r) override;
    void OnLoaded() override;
    void Awake() override;

private:
    Vector2 ReferencePoint() const;
    Vector2 ParentSize() const;
    void Pull() const;
    void Push();
    void PushTree();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_;

    // What the last Push wrote, to tell our own writes from moves made by others.
    mutable bool placed_ = false;
    mutable Vector2 writtenLocal_;
    mutable Vector2 writtenRef_;
    mutable const Transform* writtenParent_ = nullptr;
};

}  // namespace engine
