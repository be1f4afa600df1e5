// ScrollRect: drags its content inside its viewport (the viewport field, or its own rectangle), along the
// axes that are switched on. Movement is clamped: the content never leaves a gap inside the viewport (content
// smaller than the viewport stays where its pivot puts it). Dragging starts from where the pointer went down,
// so the content follows the finger exactly; a drag that starts on a button inside the list scrolls the list
// and cancels the button's click. Put a Mask on the viewport to clip the content to it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/DragHandler.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public DragHandler {
    BT_OBJECT(ScrollRect, Behaviour)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;

    // 0 = content at its left (bottom) end, 1 = at its right (top) end; 0 when the content fits.
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    void Reflect(Reflector& r) override;
    void LateUpdate() override;

private:
    RectTransform& viewRect();
    // The content's rectangle in the viewport's local space.
    Rect ContentInView();
    // How far the content must move (viewport space) to close gaps.
    Vector2 ClampOffset();
    // Moves the content by a viewport-space offset.
    void MoveContent(Vector2 viewDelta);
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(int axis, float v);

    bool dragging_ = false;
    Vector2 startPointer_;  // viewport space
    Vector2 startContent_;  // content's anchoredPosition
};

}  // namespace engine
