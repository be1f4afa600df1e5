// The geometry of a filled Image, in the unit square of its rectangle ((0,0) bottom-left, (1,1) top-right),
// as a triangle list. Pure functions, so fills can be checked without drawing.
//
// - Horizontal: origin Left (0) or Right (1); the filled part is a strip of width fillAmount from that side.
// - Vertical: origin Bottom (0) or Top (1).
// - Radial90: centre at a corner, BottomLeft (0), TopLeft (1), TopRight (2), BottomRight (3); sweeps the 90
//   degrees between the two edges meeting there.
// - Radial180: centre at the middle of an edge, Bottom (0), Left (1), Top (2), Right (3); sweeps the half
//   plane inside the rectangle.
// - Radial360: centre in the middle; the sweep starts pointing at the origin edge, Bottom (0), Right (1),
//   Top (2), Left (3).
// A radial fill covers the angle fillAmount * sweep, measured where each quarter turn of the sweep spans a
// square of the rectangle (so a square image's Radial90 and Radial360 fills are exact in screen angles, and a
// fill ending on a multiple of 45 degrees draws exactly that fraction of the area). Clockwise fills start at
// the clockwise-first edge and turn clockwise; counter-clockwise ones start at the other end of the sweep and
// turn the other way. An amount of 0 draws nothing, 1 the whole rectangle; amounts are clamped to [0, 1].
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

#include <vector>

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Triangle-list vertices in the unit square (3 per triangle).
std::vector<Vector2> BuildFillTriangles(FillMethod method, int origin, float amount, bool clockwise);

}  // namespace engine

BT_ENUM_NAMES(engine::FillMethod,
              {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}})
