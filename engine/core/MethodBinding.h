// MethodBinding: a call set up in content - "call method M of the C component on object T, with argument
// A" - as a button's onClick, a toggle's or dropdown's onValueChanged. In a scene file it reads
//     { "target": "/Canvas/HUD", "component": "UiManager", "method": "ButtonActions",
//       "arg": "Jump", "hasArg": true }
// The method must be registered in the component class's method table (RegisterMethods).
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

#include <string>

namespace engine {

class GameObject;

struct MethodBinding {
    Ref<GameObject> target;
    std::string component;  // type name; a base class name matches its subclasses
    std::string method;
    std::string arg;
    bool hasArg = false;

    void Reflect(Reflector& r);

    // Calls the method on the first component of `target` of that type, with `arg` when hasArg and with no
    // argument otherwise. False, with a warning, when the target is gone or lacks the component or the
    // method.
    bool Call() const;
    // As Call(), but a binding without a fixed argument receives `dynamicArg` (a toggle's new state, a
    // dropdown's new index).
    bool Call(const Arg& dynamicArg) const;
};

}  // namespace engine
