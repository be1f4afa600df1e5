/*
 * Turns a list of points into a ribbon of triangles in world space. Submit rebuilds the whole
 * ribbon from the current points and the view's camera on every call, so edited points, widths or
 * colours need no dirty flag. WorldPoint is the one place where local points become world points,
 * and both bounds and Submit go through it so that they agree on where the line is.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Debug.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderLog.h"

#include <algorithm>

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    const size_t n = static_cast<size_t>(std::max(0, count));
    positions.resize(n, positions.empty() ? Vector3::zero() : positions.back());
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("{}: LineRenderer on '{}': SetPosition index {} out of range (count {})", kRenderLog,
                        name(), index, positionCount());
        return;
    }
    positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("{}: LineRenderer on '{}': GetPosition index {} out of range (count {})", kRenderLog,
                        name(), index, positionCount());
        return Vector3::zero();
    }
    return positions[static_cast<size_t>(index)];
}

Vector3 LineRenderer::WorldPoint(size_t i) const {
    return useWorldSpace ? positions[i] : transform().TransformPoint(positions[i]);
}

Bounds LineRenderer::bounds() const {
    if (positions.empty()) return Renderer::bounds();
    // Starting from the first point with zero extents keeps the world origin out of the box.
    Bounds b{WorldPoint(0), {}};
    // Half the larger width is added on every axis, because the ribbon turns with the camera and
    // its sideways offset may point in any direction.
    const float h = std::max(startWidth, endWidth) * 0.5f;
    for (size_t i = 0; i < positions.size(); ++i) {
        b.Encapsulate(WorldPoint(i) - Vector3{h, h, h});
        b.Encapsulate(WorldPoint(i) + Vector3{h, h, h});
    }
    return b;
}

void LineRenderer::Submit(const RenderView& view) {
    const size_t n = positions.size();
    // One point has no direction to draw along, and n - 1 below would divide by zero.
    if (n < 2) return;
    std::vector<Vector3> pts(n);
    for (size_t i = 0; i < n; ++i) pts[i] = WorldPoint(i);
    // Two edge vertices per point, offset across the line in the plane facing the camera.
    std::vector<WorldVertex> edge(2 * n);
    for (size_t i = 0; i < n; ++i) {
        // t runs by point index, not by distance: with 5 points the second has t = 0.25 however
        // far away it lies.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Inner points take the direction from their previous to their next neighbour, so
        // adjoining segments share one edge pair and leave no gap at the bend. The ends clamp to a
        // single segment: with 3 points the directions are p1 - p0, p2 - p0 and p2 - p1.
        Vector3 dir = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
        Vector3 toCam = view.cameraPosition - pts[i];
        Vector3 side = Vector3::Cross(dir, toCam);
        // The cross product vanishes when the line points straight at the camera or the
        // neighbouring points coincide; the camera's right then gives a usable sideways direction.
        if (side.sqrMagnitude() < 1e-12f) side = view.cameraRight;
        side = side.normalized() * (Mathf::LerpUnclamped(startWidth, endWidth, t) * 0.5f);
        const Color c = Color::Lerp(startColor, endColor, t);
        edge[2 * i] = {pts[i] - side, {t, 0}, c};
        edge[2 * i + 1] = {pts[i] + side, {t, 1}, c};
    }
    std::vector<WorldVertex> tris;
    tris.reserve((n - 1) * 6);
    // Each segment is a quad between two neighbouring edge pairs, written as two separate
    // triangles: 3 points give 2 segments and 12 vertices.
    for (size_t i = 0; i + 1 < n; ++i) {
        const WorldVertex& a = edge[2 * i];
        const WorldVertex& b = edge[2 * i + 1];
        const WorldVertex& c = edge[2 * i + 2];
        const WorldVertex& d = edge[2 * i + 3];
        tris.insert(tris.end(), {a, c, d, a, d, b});
    }
    view.device.AddWorldTriangles(tris.data(), tris.size(), WorldMode::Solid);
}

void LineRenderer::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("positions", positions);
    r("startWidth", startWidth);
    r("endWidth", endWidth);
    r("startColor", startColor);
    r("endColor", endColor);
    r("useWorldSpace", useWorldSpace);
}

}  // namespace engine
