/*
 * Turns a call described by strings into a real one, checking the names when the binding is read
 * and looking them up again when it fires. Reflect first passes the fields through the reflector,
 * then tests the values against the type registry and the target. Call keeps no resolved pointer
 * between uses, so a target destroyed in the meantime leads to a warning and false.
 */
#include "engine/core/MethodBinding.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace engine {

void MethodBinding::Reflect(Reflector& r) {
    r("target", target);
    r("component", component);
    r("method", method);
    r("arg", arg);
    r("hasArg", hasArg);
    // Lets --check-content and scene loads catch a misspelt component or method before anyone clicks. While
    // content is read the whole scene exists, so the target already carries its components.
    if (!arg.empty() && !hasArg) r.Reject("arg", "an \"arg\" is only passed with \"hasArg\": true");
    // A wholly blank binding is accepted as unset; a target or method without a component type is
    // not.
    if (component.empty()) {
        if (target || !method.empty()) r.Reject("component", "a binding needs a component type");
        return;
    }
    const TypeInfo* type = TypeRegistry::Find(component);
    if (!type) return r.Reject("component", "unknown component type \"" + component + "\"");
    if (method.empty()) {
        r.Reject("method", "a binding needs a method name");
    } else if (!type->FindMethod(method)) {
        r.RejectName(Reflector::NameProblem::UnknownMethod, "method",
                     component + " registers no method \"" + method + "\"");
    } else if (const ActionNames* actions = type->FindActionNames(method); actions && hasArg && !actions->Has(arg)) {
        r.RejectName(Reflector::NameProblem::UnknownAction, "arg",
                     component + "." + method + " has no handler for the action \"" + arg + "\" (it handles " +
                         actions->List() + ")");
    }
    if (GameObject* go = target.get()) {
        bool found = false;
        // IsA accepts subclasses, matching the walk up the base types in Call.
        for (auto& c : go->components()) found = found || c->GetType().IsA(*type);
        if (!found)
            r.Reject("component", "the target \"" + go->name() + "\" has no " + component + " component");
    }
}

bool MethodBinding::Call() const { return Call(Arg{}); }

bool MethodBinding::Call(const Arg& dynamicArg) const {
    GameObject* go = target.get();
    if (!go) {
        Debug::LogWarning("binding {}.{}: the target object is missing or destroyed", component, method);
        return false;
    }
    for (auto& c : go->components()) {
        // The first component whose class or base bears the name takes the call, and its result is
        // final: later matches are not tried, even if it returns false.
        for (const TypeInfo* t = &c->GetType(); t; t = t->base) {
            if (t->name != component) continue;
            // Copy the argument first: the call may destroy the binding's owner.
            const Arg a = hasArg ? Arg{arg} : dynamicArg;
            return c->CallMethod(method, a);
        }
    }
    Debug::LogWarning("binding {}.{}: '{}' has no {} component", component, method, go->name(), component);
    return false;
}

}  // namespace engine
