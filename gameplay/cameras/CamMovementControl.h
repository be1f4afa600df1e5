// CamMovementControl: the touch tracker of a free-look mode. A touch that begins in the upper-right quarter of
// the screen becomes the tracked one; its movement each frame is published, scaled by 0.15, in the statics
// `offset` (horizontal) and `offset1` (vertical), and `Touch1` shows "begin", "Moving" or "End".
//
// Nothing in the game sets `CanMoveFree`, so no camera reads the offsets and the follow camera runs every frame;
// the tracker is kept for scenes that switch free look on.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class CamMovementControl : public engine::Behaviour {
    BT_OBJECT(CamMovementControl, engine::Behaviour)
public:
    // Shared by the whole level, and kept in the running game's state (one per Engine).
    static float& offset();
    static float& offset1();
    static bool& CanMoveFree();

    int temptouchid = -1;
    float initx = 0, inity = 0;
    float xdiff = 0, ydiff = 0;
    engine::Ref<engine::Text> Touch1;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Show(const char* status);
};

}  // namespace game
