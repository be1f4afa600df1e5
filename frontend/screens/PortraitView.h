// PortraitView: shows a speaker's face inside a user-interface frame. A camera in the scene looks at the
// speaker (a figure of the kit, posed by StageFigure); each frame this component fits that camera's viewport to
// its own rectangle on screen, so the face moves with the frame (a speech bubble sliding away takes its portrait
// with it). The camera draws only while the frame is shown and at least partly on screen.
//
// The frame's own images must leave the middle open: the interface is drawn over every camera.
//
// Depends on engine/render and engine/ui.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

class PortraitView : public engine::Behaviour {
    BT_OBJECT(PortraitView, engine::Behaviour)
public:
    engine::Ref<engine::Camera> PortraitCamera;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Fit();
    engine::Ref<engine::RectTransform> rect_;
};

}  // namespace game
