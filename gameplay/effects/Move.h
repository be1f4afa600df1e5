// Move: a development drag-to-scroll mover. Dragging with the primary mouse button moves the object against the
// pointer (a hundredth of a unit per pixel, in its own x and y); on release the movement coasts to a stop (x 0.95
// a frame). Its world x and y are then clamped in this order: below MaxValue -> MaxValue, above MinValue ->
// MinValue, and the same for y with MaxValueY and MinValueY. So Max* are the lower bounds and Min* the upper
// ones; with MinValue below MaxValue, x is pinned at MinValue. The drag state is shared by the class (kept in
// the running game's state, one per Engine).
#pragma once

#include "engine/core/Component.h"

namespace game {

class Move : public engine::Behaviour {
    BT_OBJECT(Move, engine::Behaviour)
public:
    float MinValue = 0, MaxValue = 0, MinValueY = 0, MaxValueY = 0;
    struct Drag {
        bool onpress = false;
        float initx = 0, inity = 0, xdiff = 0, Ydiff = 0, offset = 0, offset1 = 0;
    };
    static Drag& Shared();

    void Reflect(engine::Reflector& r) override;
    void Update() override;
};

}  // namespace game
