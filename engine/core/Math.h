// Math types of the scene model: Vector2/3/4, Quaternion, Matrix4x4, Color, Rect and Mathf.
//
// World space is left-handed: +X right, +Y up, +Z forward. Euler angles are degrees, applied Z, then X, then Y
// (so `Quaternion::Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward)`).
// Plain value types with public fields; glm does the heavy lifting in Math.cpp and never leaks into this header.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so range checks can compare it with the squared limit: (3, 4) gives
    // 25, to hold against 5 * 5.
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const;
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of each component, with no tolerance: two results that differ only by
    // rounding are unequal. For computed values, test the distance against a threshold instead.
    constexpr bool operator==(const Vector2&) const = default;
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
};
// A free function, because a member operator cannot have the scalar as its left operand.
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 passes wherever a Vector3 is expected, with z = 0. The conversion
    // back is implicit too, and a round trip loses depth: (1, 2, 3) becomes (1, 2), then (1, 2,
    // 0).
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const;
    // A vector too short for normalized() is overwritten with zero, and its direction is then
    // lost.
    void Normalize() { *this = normalized(); }
    // Index 0 is x, 1 is y, and every other value, 3 or -1 included, reaches z; nothing checks the
    // range. Returning a reference lets a loop over the axes write components.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr operator Vector2() const { return {x, y}; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b);
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // operator* takes only a scalar, so the per-component product needs this named call: (1, 2, 3)
    // with (2, 0, 1) gives (2, 0, 3).
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t clamped to [0, 1]
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = INFINITY);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
    static float Angle(Vector3 from, Vector3 to);  // degrees, 0..180
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

struct Color {
    // Unlike the vector types, the default is not zero but opaque white. That is the neutral
    // factor of the Color product below, so tinting with an unset color changes nothing.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color a, Color b, float t);
    // Scales alpha along with the channels: opaque white * 0.5 is (0.5, 0.5, 0.5, 0.5). To darken
    // without fading, put the old alpha back afterwards.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is summed too and nothing is clamped, so white + white holds 2 in all four channels.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

struct Quaternion {
    // w starts at 1 so that a default quaternion is the identity rotation; all zeros would not be
    // a rotation.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward (+Z) looks along `forward` with +Y as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Inverse(Quaternion q);
    static float Angle(Quaternion a, Quaternion b);  // degrees
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    Vector3 eulerAngles() const;  // each in [0, 360)
    Quaternion normalized() const;
    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    // Compares components, not rotations: q and -q turn a vector the same way and still compare
    // unequal.
    constexpr bool operator==(const Quaternion&) const = default;
};

// Small and called per object per frame: defined here so callers inline them.
inline Vector3 Vector3::normalized() const {
    float m = magnitude();
    // Dividing by a tiny length would blow up rounding noise, so anything at or below 1e-5 yields
    // zero instead: (0, 3, 4) gives (0, 0.6, 0.8), but (0, 0, 0.000001) gives (0, 0, 0). Callers
    // that need a unit vector must handle the zero result. A NaN length fails the test as well and
    // also yields zero.
    return m > 1e-5f ? *this / m : Vector3{};
}
// The order of operands sets the sign: Cross(right, up) is forward, Cross(up, right) is back.
// Parallel or zero inputs give the zero vector, so check for it before using the result as an
// axis.
inline Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Quaternion Quaternion::normalized() const {
    // The dot product of a quaternion with itself is its squared length, hence the root.
    float n = std::sqrt(Dot(*this, *this));
    // A near-zero quaternion has no direction to keep, so it falls back to "no rotation" rather
    // than dividing by almost nothing. (0, 0, 0, 2) is long enough and becomes (0, 0, 0, 1).
    if (n < 1e-12f) return identity();
    return {x / n, y / n, z / n, w / n};
}

// Column-major 4x4 matrix (m[column][row]) for points as column vectors.
struct Matrix4x4 {
    // Each inner brace is one column, not one row. The identity reads the same either way, so
    // mixing them up shows only once a translation or rotation is written out by hand.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // With column vectors the translation sits in the fourth column, so this reads m[3], not the
    // last entry of each row.
    Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
    // Points at 16 contiguous floats, column after column: m[c][r] is element c * 4 + r, which
    // puts the translation at 12, 13 and 14. The pointer belongs to this matrix, so don't keep it
    // beyond the matrix's life, above all not from a temporary.
    const float* data() const { return &m[0][0]; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    // The low edges are inside and the high edges outside, so a point on the border of two
    // adjoining rects belongs to one of them: (10, 5) is not in Rect(0, 0, 10, 10) but is in
    // Rect(10, 0, 10, 10). A zero or negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

struct Bounds {
    // Extents are half the size: a box from (0, 0, 0) to (4, 2, 2) has center (2, 1, 1) and
    // extents (2, 1, 1). The default is a zero-size box at the origin.
    Vector3 center, extents;
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2; }
    bool Contains(Vector3 p) const;
    void Encapsulate(Vector3 p);
};

struct Ray {
    Vector3 origin, direction;
    // The distance counts lengths of `direction`, so it is in world units only when that is a unit
    // vector: origin (0, 1, 0), direction (0, 0, 2) and distance 3 give (0, 1, 6).
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest normal float, not the rounding step near 1: 1.0f + Epsilon is still 1.0f. It is
    // far too small to serve as a tolerance for ordinary values.
    static constexpr float Epsilon = 1.17549435e-38f;
    static constexpr float Infinity = INFINITY;
    // Expects lo <= hi. A NaN fails both tests and comes back unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    // With both overloads present, a call that mixes int and float arguments is ambiguous and does
    // not compile.
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // The a != b test prevents a division by zero; an empty range reports 0. A descending range
    // works too: a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // floor, unlike fmod, wraps negative input upwards: Repeat(-30, 360) is -30 + 360 = 330. The
    // clamp catches rounding that would step just outside the range, so the result can equal
    // `length`. The length must be positive.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // Wraps over a double length, then folds the second half back. With length 3, t = 4 gives 3 -
    // |4 - 3| = 2, and t = 7 wraps to 1 and gives 1.
    static float PingPong(float t, float length) { t = Repeat(t, length * 2); return length - std::fabs(t - length); }
    static float DeltaAngle(float current, float target);  // shortest signed difference, degrees
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = INFINITY);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                                 float maxSpeed = INFINITY);
    static float SmoothStep(float from, float to, float t);
    static bool Approximately(float a, float b);
    // Zero counts as positive, so the result is never 0 and can be used as a factor without wiping
    // out the other operand.
    static float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
    static float Abs(float v) { return std::fabs(v); }
    // A comparison with NaN is false, so the second argument wins: Min(NaN, 1) is 1, while Min(1,
    // NaN) is NaN. Max behaves the same way.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    // lround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    static int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
    // A bare cast would cut towards zero; the floor makes -0.5 give -1 instead of 0, which matters
    // for grid cells at negative coordinates. The value must fit an int.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

}  // namespace engine
