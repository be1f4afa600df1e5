/*
 * Turns pointer movement into a per-frame offset held in shared state, applies it, then clamps the
 * position.
 */
#include "gameplay/effects/Move.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace game {

Move::Drag& Move::Shared() { return engine::Engine::Get().State<Drag>(); }

void Move::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("MinValue", MinValue);
    r("MaxValue", MaxValue);
    r("MinValueY", MinValueY);
    r("MaxValueY", MaxValueY);
}

void Move::Update() {
    // These names bind by position to the fields of Drag, so their order must match the struct;
    // assigning to them writes the shared state.
    auto& [onpress, initx, inity, xdiff, Ydiff, offset, offset1] = Shared();
    const engine::Vector3 pointer = engine::Input::mousePosition();
    // Recording the pointer here makes the first difference of a drag zero, so a press causes no
    // jump.
    if (engine::Input::GetMouseButtonDown(0)) {
        onpress = true;
        initx = pointer.x;
        inity = pointer.y;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        onpress = false;
    }
    if (onpress) {
        xdiff = pointer.x - initx;
        initx = pointer.x;
        offset = xdiff * 0.01f;
        Ydiff = pointer.y - inity;
        inity = pointer.y;
        offset1 = Ydiff * 0.01f;
    } else {
        // The decay counts frames, not time: about half the offset is left after 14 frames.
        offset *= 0.95f;
        offset1 *= 0.95f;
    }
    transform().Translate(engine::Vector3(-offset, -offset1, 0));
    engine::Vector3 p = transform().position();
    // With MaxValue -5 and MinValue 5, x stays within -5 to 5; the defaults of 0 pin it at 0.
    if (p.x < MaxValue) p.x = MaxValue;
    if (p.x > MinValue) p.x = MinValue;
    if (p.y < MaxValueY) p.y = MaxValueY;
    if (p.y > MinValueY) p.y = MinValueY;
    transform().SetPosition(p);
}

}  // namespace game
