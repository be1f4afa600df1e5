/*
 * Implements the vector, quaternion, matrix, bounds and scalar arithmetic of the engine. Angles
 * are passed and returned in degrees, except for the turn limit of Vector3::RotateTowards, which
 * is in radians. Matrices are indexed column first, and a product applies its right-hand factor
 * first. Projections, matrix products and inverses, and spherical quaternion blends are done by
 * glm on copied values; the rest is written out here. Several functions test for near-zero lengths
 * and return a fallback instead of dividing by them.
 */
#include "engine/core/Math.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {
namespace {

// Both types are indexed column first, so nothing is transposed, and copying by element avoids
// relying on equal memory layouts.
glm::mat4 ToGlm(const Matrix4x4& m) {
    glm::mat4 g;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) g[c][r] = m.m[c][r];
    return g;
}

Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 m;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m.m[c][r] = g[c][r];
    return m;
}

// This glm constructor takes w first while Quaternion lists it last; mixing the orders would give
// a different rotation without an error.
glm::quat ToGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quaternion FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }

float Wrap360(float deg) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative value plus 360 can round to exactly 360, which has to become 0 to stay below
    // the upper end.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// Quaternion of an orthonormal basis given as matrix columns.
Quaternion FromBasis(Vector3 x, Vector3 y, Vector3 z) {
    float m00 = x.x, m11 = y.y, m22 = z.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The branches pick a component that is well away from zero, because s is four times that
    // component and divides the others. The identity has trace 3, so s = 4 and w = 1. A half turn
    // about x has trace -1 and takes the next branch, with s = 4, x = 1 and w = 0.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q.w = 0.25f * s;
        q.x = (y.z - z.y) / s;
        q.y = (z.x - x.z) / s;
        q.z = (x.y - y.x) / s;
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q.w = (y.z - z.y) / s;
        q.x = 0.25f * s;
        q.y = (y.x + x.y) / s;
        q.z = (z.x + x.z) / s;
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q.w = (z.x - x.z) / s;
        q.x = (y.x + x.y) / s;
        q.y = 0.25f * s;
        q.z = (z.y + y.z) / s;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q.w = (x.y - y.x) / s;
        q.x = (z.x + x.z) / s;
        q.y = (z.y + y.z) / s;
        q.z = 0.25f * s;
    }
    return q.normalized();
}

}  // namespace

Vector2 Vector2::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vector2{};
}
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}
Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float m = v.magnitude();
    // Shortens without turning: (3, 4) with a limit of 2 has length 5 and is scaled by 0.4 to
    // (1.2, 1.6).
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
}

// Lengths up to 1e-5 give the zero vector; AngleAxis and LookRotation test for it to detect a
// missing direction.
Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
}
Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
// Turns the direction and blends the length separately. From (2, 0, 0) to (0, 4, 0) at t = 0.5 the
// direction is at 45 degrees and the length is 3.
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float ma = a.magnitude(), mb = b.magnitude();
    if (ma < 1e-6f || mb < 1e-6f) return Lerp(a, b, t);
    Vector3 na = a / ma, nb = b / mb;
    float d = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(d) * t;
    // This is the part of nb perpendicular to na. It vanishes for parallel or opposite directions,
    // which define no plane to turn in, so the straight blend is used.
    Vector3 rel = (nb - na * d);
    if (rel.sqrMagnitude() < 1e-10f) return Lerp(a, b, t);
    rel = rel.normalized();
    return (na * std::cos(theta) + rel * std::sin(theta)) * Mathf::LerpUnclamped(ma, mb, t);
}
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float dist = d.magnitude();
    // The zero test still matters when maxDistanceDelta is negative, since the division below
    // would otherwise be by zero.
    if (dist <= maxDistanceDelta || dist == 0) return target;
    return current + d / dist * maxDistanceDelta;
}
Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float mc = current.magnitude(), mt = target.magnitude();
    if (mc < 1e-6f || mt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 nc = current / mc, nt = target / mt;
    float angle = std::acos(Mathf::Clamp(Dot(nc, nt), -1.0f, 1.0f));
    // Length and direction are limited independently, so either may reach the target first.
    float newMag = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
    if (angle <= maxRadiansDelta) return nt * newMag;
    Vector3 axis = Cross(nc, nt);
    // Opposite directions have no cross product to turn about. Any perpendicular axis serves,
    // taken from up unless nc is almost vertical.
    if (axis.sqrMagnitude() < 1e-10f) axis = std::fabs(nc.y) < 0.99f ? Cross(nc, up()) : Cross(nc, right());
    Quaternion q = Quaternion::AngleAxis(maxRadiansDelta * Mathf::Rad2Deg, axis.normalized());
    return (q * nc) * newMag;
}
// Each axis is damped on its own, so maxSpeed applies per axis and not to the length of the
// movement.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                            float maxSpeed) {
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float m = v.magnitude();
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
}
// Dividing by Dot(n, n) means n need not be of unit length. A near-zero n projects to zero, so
// ProjectOnPlane then returns v unchanged.
Vector3 Vector3::Project(Vector3 v, Vector3 n) {
    float d = Dot(n, n);
    return d < 1e-12f ? zero() : n * (Dot(v, n) / d);
}
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) { return v - Project(v, n); }
// Expects a unit n, as nothing here divides by its length: (1, -1, 0) on normal (0, 1, 0) gives
// (1, 1, 0).
Vector3 Vector3::Reflect(Vector3 i, Vector3 n) { return i - n * (2 * Dot(i, n)); }
float Vector3::Angle(Vector3 from, Vector3 to) {
    float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (d < 1e-15f) return 0;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    return std::acos(Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
// The axis decides the sign: from +x to +y is 90 about +z and -90 about -z.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float a = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0 ? -a : a;
}
Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A quaternion holds half the angle: 90 degrees about y gives about (0, 0.707, 0, 0.707). An axis
// too short to normalise gives the identity.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0) return identity();
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}
Quaternion Quaternion::Euler(float x, float y, float z) {
    // AngleAxis about y, then x, then z, written out: the unit axes need no normalising (the values are the
    // same, 0 * sin keeping the sign of the zero as AngleAxis gives it). Poses call this per limb per frame.
    auto half = [](float degrees, float& s, float& c) {
        const float h = degrees * Mathf::Deg2Rad * 0.5f;
        s = std::sin(h);
        c = std::cos(h);
    };
    float sy, cy, sx, cx, sz, cz;
    half(y, sy, cy);
    half(x, sx, cx);
    half(z, sz, cz);
    const Quaternion qy{0.0f * sy, 1.0f * sy, 0.0f * sy, cy};
    const Quaternion qx{1.0f * sx, 0.0f * sx, 0.0f * sx, cx};
    const Quaternion qz{0.0f * sz, 0.0f * sz, 1.0f * sz, cz};
    // Applied to a vector, this turns about z first, then x, then y; eulerAngles takes the
    // rotation apart in the same order.
    return qy * qx * qz;
}
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-10f) {
        // Looking straight along `up`: any right vector perpendicular to forward will do.
        r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
        r = Vector3::Cross(f, r);
    }
    r = r.normalized();
    // Replaces the given up with one exactly perpendicular to f. Both factors are perpendicular
    // unit vectors, so it needs no normalising.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}
Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite directions c and 1 + d both approach zero, so a half turn about a perpendicular
    // axis is built instead. The second choice of axis covers a lying along right.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Adding 1 to the cosine and normalising yields the half angle without trigonometry. At 90
    // degrees c has length 1 and w is 1, which become 0.707 each. A zero input has c = 0 and d = 0
    // and ends as the identity.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}
Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), Mathf::Clamp01(t)));
}
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter way.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}
Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    // The step becomes a fraction of the whole turn, capped at the target: 30 of 90 degrees is a
    // third.
    return FromGlm(glm::slerp(ToGlm(from), ToGlm(to), std::min(1.0f, maxDegreesDelta / angle)));
}
// Dividing by the squared length makes this a true inverse for quaternions that are not of unit
// length too.
Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n < 1e-12f) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}
float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    // Near 1 the arc cosine mostly magnifies rounding, so angles under about 0.16 degrees count as
    // 0, and RotateTowards then returns its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}
Quaternion Quaternion::normalized() const {
    float n = std::sqrt(Dot(*this, *this));
    if (n < 1e-12f) return identity();
    return {x / n, y / n, z / n, w / n};
}
Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}
// Expects a unit quaternion, since no length is divided out.
Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}
Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // This is the sine of the x angle; near 1 or -1 the y and z turns share an axis and cannot be
    // told apart.
    float sx = 2 * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: fold the roll into the yaw.
        ex = std::copysign(Mathf::PI / 2, sx);
        ey = std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
        ez = 0;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

// The columns are the scaled axes after rotation, then the translation, so a point is scaled,
// rotated and moved in that order.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
    out.m[0][0] = cx.x; out.m[0][1] = cx.y; out.m[0][2] = cx.z; out.m[0][3] = 0;
    out.m[1][0] = cy.x; out.m[1][1] = cy.y; out.m[1][2] = cy.z; out.m[1][3] = 0;
    out.m[2][0] = cz.x; out.m[2][1] = cz.y; out.m[2][2] = cz.z; out.m[2][3] = 0;
    out.m[3][0] = t.x;  out.m[3][1] = t.y;  out.m[3][2] = t.z;  out.m[3][3] = 1;
    return out;
}
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
    return FromGlm(glm::perspective(fov * Mathf::Deg2Rad, aspect, n, f));
}
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    return FromGlm(glm::ortho(l, r, b, t, n, f));
}
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }
Vector4 Matrix4x4::operator*(Vector4 v) const {
    glm::vec4 r = ToGlm(*this) * glm::vec4(v.x, v.y, v.z, v.w);
    return {r.x, r.y, r.z, r.w};
}
Matrix4x4 Matrix4x4::inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }
Matrix4x4 Matrix4x4::transpose() const { return FromGlm(glm::transpose(ToGlm(*this))); }
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    // Undoes the perspective scaling; a w of 0 is replaced by 1 to avoid dividing by zero.
    float w = r.w != 0 ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}
// Skips the bottom row and the division, so it fits matrices whose last row is 0, 0, 0, 1, such as
// those from TRS.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}
// Leaves out the translation column, as directions have no position.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 a = min(), b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
}
// With x from 0 to 2 and a point at 4, the span becomes 0 to 4: center 2, extent 2. A point inside
// changes nothing beyond rounding.
void Bounds::Encapsulate(Vector3 p) {
    Vector3 a = Vector3::Min(min(), p), b = Vector3::Max(max(), p);
    center = (a + b) * 0.5f;
    extents = (b - a) * 0.5f;
}

// Gives the shorter signed turn: from 350 to 10 is 20, from 10 to 350 is 340 - 360 = -20. An exact
// half turn stays at 180.
float Mathf::DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// The result is not wrapped: halfway from 350 to 10 is 360.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Steps towards the unwrapped angle, so 350 towards 10 by 15 returns 365.
    return MoveTowards(current, current + d, maxDelta);
}
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    // Critically damped spring (the classic game-programming approximation).
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) by a polynomial, which stays between 0 and 1 for any non-negative time
    // step.
    float expo = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees limits its speed; target is then moved to match, which
    // is why original was saved.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * expo;
    float out = target + (change + temp) * expo;
    // True once the step has passed the real target. The value stops there, and as out then equals
    // original the velocity becomes 0.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = deltaTime > 0 ? (out - original) / deltaTime : 0.0f;
    }
    return out;
}
float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                             float maxSpeed) {
    // Moves the target to its nearest equivalent, 10 becoming 370 when current is 350, so the
    // spring takes the shorter way.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}
float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve is flat at both ends: t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the values, about 1 at a million, and never falls below 1e-6, so
    // numbers close to zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace engine
