#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* /*cam*/, Vector2& localPoint) {
    const Matrix4x4& m = rect.transform().localToWorldMatrix();
    // The rectangle's plane: through its origin, spanned by its local x and y axes.
    const Vector3 origin = m.GetPosition();
    const Vector3 ax = m.MultiplyVector({1, 0, 0}), ay = m.MultiplyVector({0, 1, 0});
    const Vector3 normal = Vector3::Cross(ax, ay);
    const float len = normal.magnitude(), nz = normal.z;
    if (!(len > 1e-12f) || std::fabs(nz) < 1e-6f * len) return false;
    // The screen ray (sx, sy, z) meets the plane at z with dot(p - origin, normal) = 0.
    const float z =
        origin.z - ((screenPoint.x - origin.x) * normal.x + (screenPoint.y - origin.y) * normal.y) / nz;
    const Vector3 local = m.inverse().MultiplyPoint3x4({screenPoint.x, screenPoint.y, z});
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* cam) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local) && rect.rect().Contains(local);
}

}  // namespace engine
