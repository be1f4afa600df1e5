/*
 * Follows one finger across frames and turns its movement into two shared offsets that other code
 * can read without holding the component. Update compares the finger's position with the one
 * stored last time, publishes the scaled difference and stores the new position. The offsets live
 * in the engine's state, while the finger id and last position belong to the component.
 */
#include "gameplay/cameras/CamMovementControl.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
struct FreeLookState {
    float offset = 0;
    float offset1 = 0;
    bool CanMoveFree = false;
};
FreeLookState& Shared() { return engine::Engine::Get().State<FreeLookState>(); }
}  // namespace

float& CamMovementControl::offset() { return Shared().offset; }
float& CamMovementControl::offset1() { return Shared().offset1; }
bool& CamMovementControl::CanMoveFree() { return Shared().CanMoveFree; }

// Clears the shared switch as well as the tracked finger, so free look left on by an earlier scene
// does not carry over. The two offsets keep their values.
void CamMovementControl::Start() {
    CanMoveFree() = false;
    temptouchid = -1;
}

void CamMovementControl::Show(const char* status) {
    if (Touch1) Touch1->text = status;
}

void CamMovementControl::Update() {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch t = engine::Input::GetTouch(i);
        // A new touch in the upper-right quarter takes over the tracking, even from one already tracked.
        if (t.phase == engine::TouchPhase::Began && t.position.x > engine::Screen::width * 0.5f &&
            t.position.y > engine::Screen::height * 0.5f) {
            Show("begin");
            // Storing the start position here makes the first difference below zero, so the
            // offsets do not jump when a finger lands.
            temptouchid = t.fingerId;
            initx = t.position.x;
            inity = t.position.y;
        }
        // With -1 stored, no finger is tracked and the remaining touches are passed over.
        if (t.fingerId != temptouchid) continue;
        if (t.phase == engine::TouchPhase::Ended) {
            Show("End");
            temptouchid = -1;
            // Leaves a hundredth of the last movement instead of zero: an offset of 3 becomes 0.03
            // and stays there until the next tracked touch.
            offset() *= 0.01f;
            offset1() *= 0.01f;
        } else {
            Show("Moving");
            // Measured from the previous position, not from where the touch began. A move from x
            // 800 to 820 gives 20, published as 3; a finger held still publishes 0.
            xdiff = t.position.x - initx;
            initx = t.position.x;
            offset() = xdiff * 0.15f;
            ydiff = t.position.y - inity;
            inity = t.position.y;
            offset1() = ydiff * 0.15f;
        }
    }
}

void CamMovementControl::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Touch1", Touch1);
}

}  // namespace game
