/*
 * Forwards a component's calls to its game object (identity, tags, messages) or to the engine
 * (enabling, timed calls, routines), which is given the component itself as owner. The forwarding
 * to the object needs an attached component, since gameObject_ is dereferenced unchecked.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

void Component::SetEnabledInternal(bool on) {
    // An unattached component, or one without an engine, has just its flag written; no callback
    // runs from here.
    if (gameObject_ && Engine::Exists()) {
        Engine::Get().SetEnabled(*this, on);
    } else {
        enabled_ = on;
    }
}

void Component::UnregisteredMethod(const char* call) const {
    Debug::LogError("{} on '{}': the method is not registered in the method table of {} or its bases "
                    "(RegisterMethods); not called",
                    call, name(), GetType().name);
}

// The -1 fills the place of the period, as a single call has none.
void Component::Invoke(std::string_view method, float delay) { Engine::Get().Invoke(*this, method, delay, -1); }
void Component::InvokeRepeating(std::string_view method, float firstDelay, float period) {
    Engine::Get().Invoke(*this, method, firstDelay, period);
}
// The final true, with an empty name, means every method; the overload below passes false to match
// one name.
void Component::CancelInvoke() { Engine::Get().CancelInvoke(*this, {}, true); }
void Component::CancelInvoke(std::string_view method) { Engine::Get().CancelInvoke(*this, method, false); }
bool Component::IsInvoking(std::string_view method) const { return Engine::Get().IsInvoking(*this, method, false); }
bool Component::IsInvoking() const { return Engine::Get().IsInvoking(*this, {}, true); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::Get().StartCoroutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) { Engine::Get().StopCoroutine(*this, handle); }
void Component::StopAllCoroutines() { Engine::Get().StopAllCoroutines(*this); }

bool Component::CallMethod(std::string_view method, const Arg& arg) {
    // GetType is virtual, so the lookup starts from the object's actual class even when called
    // through a Component reference.
    const Method* m = GetType().FindMethod(method);
    if (!m) {
        Debug::LogWarning("{} on '{}' has no method '{}'", GetType().name, name(), method);
        return false;
    }
    (*m)(*this, arg);
    return true;
}

void Component::SendMessage(std::string_view method, const Arg& arg) const { gameObject_->SendMessage(method, arg); }
void Component::BroadcastMessage(std::string_view method, const Arg& arg) const {
    gameObject_->BroadcastMessage(method, arg);
}

void Behaviour::Reflect(Reflector& r) {
    Super::Reflect(r);
    // The reflector works on a copy because a plain write to the flag would bypass the engine. If
    // the copy goes from true to false, SetEnabled(false) is called; a reflector that only reads
    // leaves it equal and nothing happens.
    bool on = enabled();
    r("enabled", on);
    if (on != enabled()) SetEnabled(on);
}

}  // namespace engine
