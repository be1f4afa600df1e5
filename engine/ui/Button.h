// Button: a Selectable that runs its onClick bindings (and C++ listeners) when clicked - a pointer went down
// on it and came up over it, without a drag taking over. A button that is not interactable takes the press
// (it still lies on top of whatever is under it) but does nothing.
//
// The usual binding passes the button's own name to the screen's handler:
//     "onClick": [ { "target": "/Canvas", "component": "UiManager", "method": "ButtonActions", "arg": "Jump",
//                    "hasArg": true } ]
#pragma once

#include "engine/core/Event.h"
#include "engine/core/MethodBinding.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine {

class Button : public Selectable {
    BT_OBJECT(Button, Selectable)
public:
    std::vector<MethodBinding> onClick;
    // Listeners added by code (dialogs of the overlay layer, tests); raised after the bindings.
    Event<> clicked;

    // Runs the bindings and listeners as a click does (whether or not the button is interactable).
    void Press();

    void OnPointerClick(const PointerEventData& e) override;
    void Reflect(Reflector& r) override;
};

}  // namespace engine
