/*
 * Picks and orders the registered cameras and converts points between world, viewport and screen
 * space. Enabling a camera adds it to RenderSystem, whose list main() and allCameras() go through.
 * pixelRect() feeds aspect(), which feeds both the projection and its hand-written inverse in
 * ViewportToWorldPoint, so those two must change together. Matrices are rebuilt on each call, so
 * field changes take effect at once.
 */
#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width > 0 ? Screen::width : 1280),
            static_cast<float>(Screen::height > 0 ? Screen::height : 720)};
}

// Equal depths fall back to the instance ID, because std::sort does not keep the order of ties.
bool DrawsBefore(const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->GetInstanceID() < b->GetInstanceID();
}

}  // namespace

// The lowest instance ID wins, whatever the list order; depth plays no part.
Camera* Camera::main() {
    if (!Engine::Exists()) return nullptr;
    Camera* best = nullptr;
    for (const auto& c : RenderSystem::Get().cameras())
        if (Camera* cam = c.get();
            cam && cam->CompareTag("MainCamera") && (!best || cam->GetInstanceID() < best->GetInstanceID()))
            best = cam;
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (!Engine::Exists()) return out;
    for (const auto& c : RenderSystem::Get().cameras())
        if (Camera* cam = c.get()) out.push_back(cam);
    std::sort(out.begin(), out.end(), DrawsBefore);
    return out;
}

Rect Camera::pixelRect() const {
    const Vector2 s = ScreenSize();
    // The edges are clamped, not the size: a rect of {0.75, 0.75, 0.5, 0.5} on a 1280x720 screen
    // ends at 1 and gives {960, 540, 320, 180}.
    const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    const float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return {x0 * s.x, y0 * s.y, (x1 - x0) * s.x, (y1 - y0) * s.y};
}

float Camera::aspect() const {
    const Rect p = pixelRect();
    // An empty viewport yields 1, so there is no division by zero.
    return p.height > 0 && p.width > 0 ? p.width / p.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Matrix4x4 flip;  // the scene's +Z forward becomes OpenGL's -Z forward
    flip.m[2][2] = -1;
    const Transform& t = transform();
    // Unit scale keeps the object's own scale out of the view, matching ViewportToWorldPoint,
    // which uses position and rotation alone.
    return flip * Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    // Far is pushed past near: near 0.3 with far 0.1 gives f = 0.301 rather than an inverted
    // range.
    const float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, n, f);
    }
    return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 1e-3f, 179.0f), aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 v = worldToCameraMatrix() * Vector4{world.x, world.y, world.z, 1};
    const float dist = -v.z;  // in front of the camera along its forward
    const Vector4 c = projectionMatrix() * v;
    // In perspective a point level with the camera has w near 0; the tiny replacement avoids
    // dividing by zero.
    const float w = std::fabs(c.w) > 1e-12f ? c.w : 1e-12f;
    return {c.x / w * 0.5f + 0.5f, c.y / w * 0.5f + 0.5f, dist};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect p = pixelRect();
    return {p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    } else {
        // Half the view height at distance 1, with the same clamp as projectionMatrix(): at 90
        // degrees t is 1, so v.y = 1 at v.z = 10 lies 10 units above the axis.
        const float t = std::tan(Mathf::Clamp(fieldOfView, 1e-3f, 179.0f) * 0.5f * Mathf::Deg2Rad);
        local = {nx * t * aspect() * v.z, ny * t * v.z, v.z};
    }
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
    const Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return {nearPoint, transform().forward()};
    // A second point, one unit deeper at the same viewport position, gives the direction; v.z is
    // ignored.
    const Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1});
    return {nearPoint, (farPoint - nearPoint).normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

void Camera::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("fieldOfView", fieldOfView);
    r("nearClipPlane", nearClipPlane);
    r("farClipPlane", farClipPlane);
    r("orthographic", orthographic);
    r("orthographicSize", orthographicSize);
    r("depth", depth);
    r("cullingMask", cullingMask);
    // Reflected as (x, y, width, height).
    Vector4 rc{rect.x, rect.y, rect.width, rect.height};
    r("rect", rc);
    // Copied back because the reflector may have written to rc.
    rect = {rc.x, rc.y, rc.z, rc.w};
    r("clearFlags", clearFlags);
    r("backgroundColor", backgroundColor);
}

void Camera::OnEnable() { RenderSystem::Get().Add(this); }

void Camera::OnDisable() { RenderSystem::Get().Remove(this); }

}  // namespace engine
