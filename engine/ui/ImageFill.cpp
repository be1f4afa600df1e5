#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

void AddQuad(std::vector<Vector2>& out, float x0, float y0, float x1, float y1) {
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// Where a ray from `p` (inside or on the box [0, size.x] x [0, size.y]) in direction `d` leaves the box.
Vector2 ExitPoint(Vector2 p, Vector2 d, Vector2 size) {
    float t = INFINITY;
    if (d.x > 1e-7f) t = std::min(t, (size.x - p.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, -p.x / d.x);
    if (d.y > 1e-7f) t = std::min(t, (size.y - p.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, -p.y / d.y);
    if (!std::isfinite(t)) t = 0;
    return {std::clamp(p.x + d.x * t, 0.0f, size.x), std::clamp(p.y + d.y * t, 0.0f, size.y)};
}

Vector2 Dir(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

// The sector of angles [lo, hi] (degrees, counter-clockwise from +x) around `centre`, cut by the box
// [0, size.x] x [0, size.y], as a fan of triangles scaled back into the unit square. The region is
// star-shaped from the centre, so a fan over its boundary points covers it.
void AddSector(std::vector<Vector2>& out, Vector2 centre, Vector2 size, float lo, float hi) {
    const float span = hi - lo;
    if (span <= 0) return;
    struct Pt {
        float angle;
        Vector2 p;
    };
    std::vector<Pt> boundary{{0, ExitPoint(centre, Dir(lo), size)}};
    for (Vector2 corner : {Vector2{0, 0}, Vector2{size.x, 0}, size, Vector2{0, size.y}}) {
        const Vector2 v = corner - centre;
        if (v.sqrMagnitude() < 1e-12f) continue;
        float rel = std::fmod(std::atan2(v.y, v.x) * Mathf::Rad2Deg - lo, 360.0f);
        if (rel < 0) rel += 360;
        if (rel > 1e-4f && rel < span - 1e-4f) boundary.push_back({rel, corner});
    }
    std::sort(boundary.begin() + 1, boundary.end(),
              [](const Pt& a, const Pt& b) { return a.angle < b.angle; });
    boundary.push_back({span, ExitPoint(centre, Dir(hi), size)});
    auto unit = [size](Vector2 p) { return Vector2{p.x / size.x, p.y / size.y}; };
    for (size_t i = 0; i + 1 < boundary.size(); ++i)
        out.insert(out.end(), {unit(centre), unit(boundary[i].p), unit(boundary[i + 1].p)});
}

// Angles are measured in a box where every quarter turn of the sweep covers a square: the unit square for
// Radial90 (one quarter) and Radial360 (four quarters round the centre), two squares side by side for
// Radial180. So a fill that ends on a multiple of 45 degrees draws exactly that fraction of the rectangle.
struct Radial {
    Vector2 centre;  // in box units
    Vector2 box;
    float start;  // direction (degrees, counter-clockwise from +x) a clockwise fill starts at
    float sweep;
};

Radial RadialSetup(FillMethod method, int origin) {
    static const Radial r90[4] = {{{0, 0}, {1, 1}, 90, 90},
                                  {{0, 1}, {1, 1}, 0, 90},
                                  {{1, 1}, {1, 1}, -90, 90},
                                  {{1, 0}, {1, 1}, 180, 90}};
    static const Radial r180[4] = {{{1, 0}, {2, 1}, 180, 180},
                                   {{0, 1}, {1, 2}, 90, 180},
                                   {{1, 1}, {2, 1}, 0, 180},
                                   {{1, 1}, {1, 2}, -90, 180}};
    static const Radial r360[4] = {{{0.5f, 0.5f}, {1, 1}, -90, 360},
                                   {{0.5f, 0.5f}, {1, 1}, 0, 360},
                                   {{0.5f, 0.5f}, {1, 1}, 90, 360},
                                   {{0.5f, 0.5f}, {1, 1}, 180, 360}};
    const int o = std::clamp(origin, 0, 3);
    if (method == FillMethod::Radial90) return r90[o];
    if (method == FillMethod::Radial180) return r180[o];
    return r360[o];
}

}  // namespace

std::vector<Vector2> BuildFillTriangles(FillMethod method, int origin, float amount, bool clockwise) {
    std::vector<Vector2> out;
    const float f = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (f <= 0) return out;
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == 1)
                AddQuad(out, 1 - f, 0, 1, 1);
            else
                AddQuad(out, 0, 0, f, 1);
            break;
        case FillMethod::Vertical:
            if (origin == 1)
                AddQuad(out, 0, 1 - f, 1, 1);
            else
                AddQuad(out, 0, 0, 1, f);
            break;
        case FillMethod::Radial90:
        case FillMethod::Radial180:
        case FillMethod::Radial360: {
            if (f >= 1) {
                AddQuad(out, 0, 0, 1, 1);
                break;
            }
            const Radial r = RadialSetup(method, origin);
            // Clockwise turns towards smaller angles.
            if (clockwise)
                AddSector(out, r.centre, r.box, r.start - f * r.sweep, r.start);
            else
                AddSector(out, r.centre, r.box, r.start - r.sweep, r.start - r.sweep + f * r.sweep);
            break;
        }
    }
    return out;
}

}  // namespace engine
