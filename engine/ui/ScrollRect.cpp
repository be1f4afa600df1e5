/*
 * Measures the content in the view's local space, compares it with the view's rectangle and shifts
 * the content's anchored position by the difference. Dragging, the per-frame correction and the
 * normalized positions share the same measuring and moving helpers, with axis 0 for x and 1 for y.
 * OnBeginDrag records the pointer and content positions that OnDrag works from, and LateUpdate
 * leaves the content alone while that drag lasts.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

// Adds a RectTransform to this object when neither the viewport field nor the object supplies one.
RectTransform& ScrollRect::viewRect() {
    if (RectTransform* v = viewport.get()) return *v;
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) own = gameObject().AddComponent<RectTransform>();
    return *own;
}

// Takes the bounds of all four corners, so content rotated or mirrored against the view still
// gives an upright box. Callers check that content is set.
Rect ScrollRect::ContentInView() {
    Vector3 w[4];
    content->GetWorldCorners(w);
    const Transform& vt = viewRect().transform();
    Vector2 lo = vt.InverseTransformPoint(w[0]), hi = lo;
    for (const Vector3& p : w) {
        const Vector2 q = vt.InverseTransformPoint(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 ScrollRect::ClampOffset() {
    const Rect c = ContentInView(), v = viewRect().rect();
    const Vector2 pivot = content->pivot();
    Vector2 offset;
    for (int a = 0; a < 2; ++a) {
        if (a == 0 ? !horizontal : !vertical) continue;
        float cMin = a == 0 ? c.xMin() : c.yMin(), cMax = a == 0 ? c.xMax() : c.yMax();
        const float vMin = a == 0 ? v.xMin() : v.yMin(), vMax = a == 0 ? v.xMax() : v.yMax();
        // With a view of 0..100 and content at 50..90 with pivot 1, the excess is 60 and the
        // padded span is -10..90. The offset becomes +10, which puts the content at 60..100,
        // against its pivot's end.
        const float excess = (vMax - vMin) - (cMax - cMin);
        if (excess > 0) {
            // Content smaller than the view: it may not move off the spot its pivot gives it.
            cMin -= excess * Axis(pivot, a);
            cMax += excess * (1 - Axis(pivot, a));
        }
        // The span is now at least as long as the view, so only one end can fall short. Content at
        // 20..220 in a view of 0..100 gives -20.
        if (cMin > vMin)
            Axis(offset, a) = vMin - cMin;
        else if (cMax < vMax)
            Axis(offset, a) = vMax - cMax;
    }
    return offset;
}

// Converts the offset as a vector, from view to world to the parent's space, so scales count and
// positions do not. The zero test spares LateUpdate a write when nothing has to move.
void ScrollRect::MoveContent(Vector2 viewDelta) {
    if (viewDelta.x == 0 && viewDelta.y == 0) return;
    const Vector3 world = viewRect().transform().TransformVector(viewDelta);
    Transform* parent = content->transform().parent();
    const Vector2 local = parent ? Vector2(parent->InverseTransformVector(world)) : Vector2(world);
    content->SetAnchoredPosition(content->anchoredPosition() + local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!content || !isActiveAndEnabled()) return;
    Vector2 p;
    // Uses the press position, not the current one, so the distance covered before the drag
    // threshold is not lost. If the point cannot be projected, dragging_ stays false and OnDrag
    // ignores the gesture.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.pressPosition, p)) return;
    dragging_ = true;
    startPointer_ = p;
    startContent_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content || !isActiveAndEnabled()) return;
    Vector2 p;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, p)) return;
    Vector2 d = p - startPointer_;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // Place from the drag's start (not by summing deltas), so clamping at an end does not lose the finger.
    content->SetAnchoredPosition(startContent_);
    MoveContent(d);
    // Measured after the move, so it takes back only the overshoot.
    MoveContent(ClampOffset());
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    // Content that changed size (items added or removed) is pulled back into place.
    if (content && !dragging_) MoveContent(ClampOffset());
}

float ScrollRect::NormalizedPosition(int a) {
    if (!content) return 0;
    const Rect c = ContentInView(), v = viewRect().rect();
    const float cMin = a == 0 ? c.xMin() : c.yMin(), vMin = a == 0 ? v.xMin() : v.yMin();
    const float range = (a == 0 ? c.width - v.width : c.height - v.height);
    if (range <= 0) return 0;
    // A view of 0..100 over content at -50..250 has a range of 200 and yields 50 / 200 = 0.25.
    return (vMin - cMin) / range;
}

void ScrollRect::SetNormalizedPosition(int a, float value) {
    if (!content) return;
    const Rect c = ContentInView(), v = viewRect().rect();
    const float range = (a == 0 ? c.width - v.width : c.height - v.height);
    if (range <= 0) return;
    // The finite test comes first because std::clamp would pass a NaN through; infinities become 0
    // as well.
    const float t = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
    const float cMin = a == 0 ? c.xMin() : c.yMin(), vMin = a == 0 ? v.xMin() : v.yMin();
    Vector2 d;
    // Inverse of NormalizedPosition: for 0.25 with a range of 200 and a view starting at 0, the
    // content's lower edge goes to -50.
    Axis(d, a) = (vMin - t * range) - cMin;
    MoveContent(d);
}

float ScrollRect::horizontalNormalizedPosition() { return NormalizedPosition(0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedPosition(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(1, v); }

void ScrollRect::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("content", content);
    r("viewport", viewport);
    r("horizontal", horizontal);
    r("vertical", vertical);
}

}  // namespace engine
