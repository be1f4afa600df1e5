#include "engine/ui/RectTransform.h"

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// The canvas that drives this object's rectangle when the object is a root canvas.
Canvas* DrivingCanvas(const RectTransform& rt) {
    Canvas* c = rt.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

}  // namespace

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->GetComponent<Canvas>()) return c;
    return nullptr;
}

Vector2 RectTransform::ParentSize() const {
    RectTransform* p = parentRect();
    return p ? p->rect().size() : Vector2{};
}

Rect RectTransform::rect() const {
    Vector2 size;
    if (Canvas* c = DrivingCanvas(*this)) {
        size = c->referenceSize();
    } else {
        Vector2 ps = ParentSize();
        size = {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x,
                (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ReferencePoint() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 anchor = Lerp2(anchorMin_, anchorMax_, pivot_);
    return {pr.x + anchor.x * pr.width, pr.y + anchor.y * pr.height};
}

void RectTransform::Pull() const {
    if (!placed_ || DrivingCanvas(*this)) return;
    const Transform& t = transform();
    Vector2 local = t.localPosition();
    if (t.parent() != writtenParent_) {
        // Re-parented: the Transform kept its world pose, so measure it against the new parent's anchors.
        anchoredPosition_ = local - ReferencePoint();
        writtenRef_ = ReferencePoint();
        writtenParent_ = t.parent();
        writtenLocal_ = local;
    } else if (local != writtenLocal_) {
        // Moved by someone else since our last write, relative to the layout we wrote it in.
        anchoredPosition_ = local - writtenRef_;
        writtenLocal_ = local;
    }
}

void RectTransform::Push() {
    Transform& t = transform();
    if (Canvas* c = DrivingCanvas(*this)) {
        // A root overlay canvas covers the screen: its world space is screen pixels.
        const float s = c->scaleFactor();
        const Vector3 centre{Screen::width * 0.5f, Screen::height * 0.5f, 0};
        if (t.position() != centre) t.SetPosition(centre);
        if (!(t.rotation() == Quaternion::identity())) t.SetRotation(Quaternion::identity());
        if (t.localScale() != Vector3{s, s, s}) t.SetLocalScale({s, s, s});
        placed_ = true;
        writtenParent_ = t.parent();
        return;
    }
    const Vector2 ref = ReferencePoint();
    const Vector2 local = ref + anchoredPosition_;
    const Vector3 current = t.localPosition();
    if (!placed_ || current.x != local.x || current.y != local.y)
        t.SetLocalPosition({local.x, local.y, current.z});
    writtenLocal_ = local;
    writtenRef_ = ref;
    writtenParent_ = t.parent();
    placed_ = true;
}

void RectTransform::PushTree() {
    Push();
    for (Transform* ch : transform().children())
        if (auto* rt = ch->GetComponent<RectTransform>()) {
            rt->Pull();
            rt->PushTree();
        }
}

void RectTransform::SyncLayout() {
    Pull();
    Push();
}

Vector2 RectTransform::anchoredPosition() const {
    Pull();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Pull();
    anchoredPosition_ = v;
    Push();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Pull();
    anchorMin_ = v;
    PushTree();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Pull();
    anchorMax_ = v;
    PushTree();
}

void RectTransform::SetPivot(Vector2 v) {
    Pull();
    pivot_ = v;
    PushTree();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Pull();
    sizeDelta_ = v;
    PushTree();
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    Pull();
    const Rect r = rect();
    const Matrix4x4& m = transform().localToWorldMatrix();
    corners[0] = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
    corners[1] = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0});
    corners[2] = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
    corners[3] = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::rectInCanvas() const {
    Canvas* c = canvas();
    Canvas* root = c ? c->rootCanvas() : nullptr;
    if (!root) return worldRect();
    Vector3 w[4];
    GetWorldCorners(w);
    const Transform& rt = root->transform();
    Vector2 lo = rt.InverseTransformPoint(w[0]), hi = lo;
    for (const Vector3& p : w) {
        Vector2 q = rt.InverseTransformPoint(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::Reflect(Reflector& r) {
    Super::Reflect(r);
    Pull();  // a copy or dump sees where a tween left the object
    r("anchorMin", anchorMin_);
    r("anchorMax", anchorMax_);
    r("pivot", pivot_);
    r("anchoredPosition", anchoredPosition_);
    r("sizeDelta", sizeDelta_);
    if (placed_) Push();
}

void RectTransform::OnLoaded() {
    // Fields are set; the parent (loaded first) is placed. Placing now, before Instantiate applies an
    // explicit position, lets that position win.
    Push();
}

void RectTransform::Awake() {
    // Added at run time (or by a UI component to an object that had none): the Transform is where the object
    // is, so the anchored position starts from it.
    if (!placed_ && !DrivingCanvas(*this))
        anchoredPosition_ = Vector2(transform().localPosition()) - ReferencePoint();
    if (!placed_) Push();
}

}  // namespace engine
