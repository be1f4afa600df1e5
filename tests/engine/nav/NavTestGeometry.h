// Level geometry for the navigation tests: a ground plane and axis-aligned boxes, triangulated with the
// winding the scene model uses (front faces clockwise seen from outside, so the algebraic normal points out).
#pragma once

#include "engine/nav/NavMeshBuilder.h"

namespace navtest {

// A quad from corner p along edges u then v; its front faces u x v.
inline void AddQuad(engine::nav::NavGeometry& g, const float p[3], const float u[3], const float v[3]) {
    const float a[3] = {p[0], p[1], p[2]};
    const float b[3] = {p[0] + u[0], p[1] + u[1], p[2] + u[2]};
    const float c[3] = {b[0] + v[0], b[1] + v[1], b[2] + v[2]};
    const float d[3] = {p[0] + v[0], p[1] + v[1], p[2] + v[2]};
    g.AddTriangle(a, b, c);
    g.AddTriangle(a, c, d);
}

inline void AddGround(engine::nav::NavGeometry& g, float x0, float z0, float x1, float z1, float y = 0) {
    const float p[3] = {x0, y, z0}, u[3] = {0, 0, z1 - z0}, v[3] = {x1 - x0, 0, 0};
    AddQuad(g, p, u, v);
}

inline void AddBox(engine::nav::NavGeometry& g, float x0, float y0, float z0, float x1, float y1, float z1) {
    const float dx = x1 - x0, dy = y1 - y0, dz = z1 - z0;
    const float X[3] = {dx, 0, 0}, Y[3] = {0, dy, 0}, Z[3] = {0, 0, dz};
    const float top[3] = {x0, y1, z0}, low[3] = {x0, y0, z0}, px[3] = {x1, y0, z0}, pz[3] = {x0, y0, z1};
    AddQuad(g, top, Z, X);  // +Y
    AddQuad(g, low, X, Z);  // -Y
    AddQuad(g, px, Y, Z);   // +X
    AddQuad(g, low, Z, Y);  // -X
    AddQuad(g, pz, X, Y);   // +Z
    AddQuad(g, low, Y, X);  // -Z
}

}  // namespace navtest
