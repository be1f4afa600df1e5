/*
 * Stores each transform's local pose and derives its world pose from that when someone asks.
 * World-space setters convert into the parent's space and end in the three local setters, which
 * call MarkDirty; readers go through UpdateWorld, which refreshes the caches from the nearest
 * clean ancestor down. SetParent writes the local fields directly and marks afterwards. The tree
 * functions keep parent_ and the parent's children_ list in step, and the order of that list is
 * the sibling order.
 */
#include "engine/core/Transform.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Transform::~Transform() = default;

void Transform::MarkDirty() {
    // Counted before the early return, so a second change to a transform that is still dirty is
    // recorded too.
    ++ownChanges_;
    hasChanged = true;
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

// Const, yet it writes the mutable caches. The recursion climbs until it meets a clean ancestor,
// then fills in poses on the way back down; siblings off that path stay dirty until they are read.
void Transform::UpdateWorld() const {
    if (!dirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        parent_->UpdateWorld();
        world_ = parent_->world_ * local;
        // Composed from the quaternions rather than taken from the matrix, which also carries
        // scale. Normalizing stops rounding errors from growing down a deep hierarchy.
        worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    worldPosition_ = world_.GetPosition();
    dirty_ = false;
    // Counts recomputations: three moves with no world read between them raise it by one.
    ++version_;
}

uint32_t Transform::poseVersion() const {
    UpdateWorld();
    return version_;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

// A root's world pose is its local one (UpdateWorld copies both unchanged): read without making the matrix,
// which waits for whoever needs it.
Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    UpdateWorld();
    return worldPosition_;
}
Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    UpdateWorld();
    return worldRotation_;
}
// Multiplies scales axis by axis up the chain and ignores rotations: 2 under a parent of 3 gives
// 6. Under a rotated parent with uneven scale the result is therefore an approximation.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}
const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(Quaternion q) {
    // Solves parent * local = q for the local rotation, hence the inverse on the left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(Vector3 delta, Space space) {
    // In Self space the delta is rotated but not scaled, so (0, 0, 1) moves an object one world
    // unit even if its scale is 2.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}
void Transform::Rotate(Vector3 e, Space space) {
    Quaternion q = Quaternion::Euler(e);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}
void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the pivot, then turns the object by the same amount. Position (1, 0,
    // 0) turned 180 degrees about the y axis through the origin lands on (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}
void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 d = worldPoint - position();
    // A target closer than 1e-6 units (1e-12 squared) gives no usable direction, so the rotation
    // is left alone.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return localToWorldMatrix().inverse().MultiplyPoint3x4(p);
}
Vector3 Transform::TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(Vector3 v) const {
    return localToWorldMatrix().inverse().MultiplyVector(v);
}

// Only unlinks; it neither adjusts the local pose nor marks anything dirty, which SetParent does
// afterwards.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make every loop that follows parent_ run forever.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Debug::LogWarning("'{}' cannot become a child of its own descendant '{}'", name(), newParent->name());
        return;
    }
    // The world pose has to be read while the old parent is still linked.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = newParent ? newParent->InverseTransformPoint(wp) : wp;
        localRotation_ = newParent ? (Quaternion::Inverse(newParent->rotation()) * wr).normalized() : wr;
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // World scale 6 under a parent of scale 2 becomes local 3. On an axis where the parent's
        // scale is 0 the world value is kept, avoiding a division by zero.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    dirty_ = false;  // force the recursive mark to reach the children
    MarkDirty();
    if (Engine::Exists()) Engine::Get().Reparented(gameObject());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogWarning("'{}' has no child {} (it has {})", name(), index, childCount());
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// Takes the first child with a matching name at each level and never backtracks: with two children
// "a" of which only the second has a "b", "a/b" gives null. An empty path also gives null, while
// "a/" finds "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

// The walk starts at this transform itself, so a transform counts as its own child.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // Roots: order among the engine's root objects is creation order; report 0 as the scene model does for
        // objects without a parent list of their own.
        return 0;
    }
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Removing first makes the index the final position: in [A, B, C], moving A to 1 gives [B, C]
    // and then [B, A, C]. SetAsLastSibling passes the old size, 3, which the clamp lowers to 2.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// SetParent removes the child from children_, so the loop tests for emptiness instead of
// iterating. Children leave last to first and keep their world pose.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace engine
