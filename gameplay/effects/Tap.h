// TappedThis: true in the frame in which the player taps or clicks a collider of `go` (the nearest collider under
// the pointer, seen through the main camera, belongs to `go` or one of its children). The engine reports no
// pointer events for 3D colliders, so the effects that react to taps ask here; the ray is cast only in a frame
// with a press.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

bool TappedThis(const engine::GameObject& go);

}  // namespace game
