// EventSystem: the scene's switch for pointer input to its canvases. While an enabled EventSystem exists, the
// UI system routes mouse and touch input to the scene canvases (see UiSystem for the rules); without one only
// the overlay layer receives input, as in the scene model, where a scene without an event system has dead
// buttons.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class EventSystem : public Behaviour {
    BT_OBJECT(EventSystem, Behaviour)
public:
    // Pixels a pressed pointer must move before a drag starts.
    int pixelDragThreshold = 10;

    // The first enabled event system, or null.
    static EventSystem* current();

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
