// Component: everything attached to a GameObject. Behaviour: a component that can be switched on and off.
//
// What holds when a callback runs:
// - Awake: the object is active in the hierarchy; all of the object's components exist (when loaded from content
//   or copied by Instantiate, also every object of the scene or copy, with fields and references set). Runs once,
//   before SetActive(true) / AddComponent returns at run time, or when the loaded scene wakes.
// - OnEnable: after Awake, each time the component becomes enabled and active. OnDisable mirrors it, and also
//   runs before OnDestroy.
// - Start: once, before the first FixedUpdate/Update, in the first frame in which the component is enabled and
//   active. Every Awake of a loading scene has run by then.
// - Update/LateUpdate run every frame (deltaTime 0 while the time scale is 0); FixedUpdate once per fixed step.
// - Physics, pointer and animator callbacks are called by their modules with the named arguments.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;
struct PointerEventData;

class Component : public Object {
public:
    static TypeInfo& StaticType() {
        static TypeInfo t("Component", &Object::StaticType());
        return t;
    }
    const TypeInfo& GetType() const override { return StaticType(); }
    using Super = Object;
    using ThisClass = Component;

    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    // False only while a component is not attached to an object yet.
    bool attached() const { return gameObject_ != nullptr; }
    Transform& transform() const;
    const std::string& name() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Enabled state (always true for components that are not Behaviours).
    bool enabled() const { return enabled_; }
    bool isActiveAndEnabled() const { return enabledCalled_; }

    // Timed calls by method name on the scaled clock. They run while the component is disabled or its object
    // inactive, and die with the component.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float firstDelay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;
    // The same, naming the method by member pointer where the class is known:
    //     Invoke(&EnemyController::MakeToAttack, 0.5f);
    // The method must be registered in the method table of its class (or a base). One that is not logs an error
    // naming the class and does nothing, so a timed call that could never run is impossible to miss.
    template <class C>
    void Invoke(void (C::*method)(), float delay) {
        if (const std::string* n = RegisteredName<C>(method, "Invoke")) Invoke(*n, delay);
    }
    template <class C>
    void InvokeRepeating(void (C::*method)(), float firstDelay, float period) {
        if (const std::string* n = RegisteredName<C>(method, "InvokeRepeating"))
            InvokeRepeating(*n, firstDelay, period);
    }
    template <class C>
    void CancelInvoke(void (C::*method)()) {
        if (const std::string* n = RegisteredName<C>(method, "CancelInvoke")) CancelInvoke(*n);
    }
    template <class C>
    bool IsInvoking(void (C::*method)()) const {
        const std::string* n = RegisteredName<C>(method, "IsInvoking");
        return n && IsInvoking(*n);
    }

    // Routines stop when the object is deactivated or the component destroyed, not when it is disabled.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls a method registered under `method` on this component; false (with a warning) when there is none.
    bool CallMethod(std::string_view method, const Arg& arg = {});
    void SendMessage(std::string_view method, const Arg& arg = {}) const;
    void BroadcastMessage(std::string_view method, const Arg& arg = {}) const;

    // Fields for the loader, Instantiate and --dump. Call Super::Reflect first.
    virtual void Reflect(Reflector&) {}
    // Runs after the loader or Instantiate has set every field, before the object wakes.
    virtual void OnLoaded() {}

    // Lifecycle and event callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnAnimatorMove() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}

    // Set by the engine's creation paths (AddComponent<T>, registered factories) from the class's overrides, so
    // that the frame's dispatch loops visit only components that have something to run.
    void SetUpdatePhasesInternal(uint8_t phases) { updatePhases_ = phases; }
    static constexpr uint8_t kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4;
    // Likewise whether the class overrides any trigger or collision callback; contact reports skip the
    // components that have none. Unknown classes count as having them.
    void SetContactCallbacksInternal(bool on) { contactCallbacks_ = on; }
    bool hasContactCallbacks() const { return contactCallbacks_; }

protected:
    void SetEnabledInternal(bool on);

private:
    // Looked up from the component's own class upwards: a class may register a method its base declares.
    template <class C, class F>
    const std::string* RegisteredName(F method, const char* call) const {
        static_assert(std::is_base_of_v<Component, C>, "a method of a component class");
        const std::string* n = GetType().MethodNameOf(method);
        if (!n) UnregisteredMethod(call);
        return n;
    }
    void UnregisteredMethod(const char* call) const;

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    size_t listIndex_ = SIZE_MAX;  // slot in the engine's list of all components
    // Which of FixedUpdate/Update/LateUpdate the class overrides (bits kFixedPhase, kUpdatePhase, kLatePhase),
    // and the component's slot in each phase's dispatch list. Unknown classes get all three.
    uint8_t updatePhases_ = 7;
    bool contactCallbacks_ = true;
    size_t phaseSlot_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
    int routineCount_ = 0;
    int invokeCount_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool live_ = false;           // started and enabled in an active object: receives updates
    bool inUpdateList_ = false;
};

// The update phases class T overrides (an override must be public for this to see it).
template <class T>
constexpr uint8_t UpdatePhasesOf() {
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= Component::kFixedPhase;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= Component::kUpdatePhase;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= Component::kLatePhase;
    return m;
}

// Whether class T overrides a trigger or collision callback. `&T::OnTriggerEnter` names the class that
// declares the callback last, so it is Component's exactly when nothing between Component and T overrides it;
// an override this cannot see (not public) counts as one.
template <class T>
constexpr bool HasContactCallbacks() {
    using Trigger = void (Component::*)(Collider&);
    using Contact = void (Component::*)(const Collision&);
    if constexpr (requires {
                      &T::OnTriggerEnter;
                      &T::OnTriggerStay;
                      &T::OnTriggerExit;
                      &T::OnCollisionEnter;
                      &T::OnCollisionStay;
                      &T::OnCollisionExit;
                  }) {
        return !std::is_same_v<decltype(&T::OnTriggerEnter), Trigger> ||
               !std::is_same_v<decltype(&T::OnTriggerStay), Trigger> ||
               !std::is_same_v<decltype(&T::OnTriggerExit), Trigger> ||
               !std::is_same_v<decltype(&T::OnCollisionEnter), Contact> ||
               !std::is_same_v<decltype(&T::OnCollisionStay), Contact> ||
               !std::is_same_v<decltype(&T::OnCollisionExit), Contact>;
    } else {
        return true;
    }
}

class Behaviour : public Component {
    BT_OBJECT(Behaviour, Component)
public:
    void SetEnabled(bool on) { SetEnabledInternal(on); }
    void Reflect(Reflector& r) override;
};

}  // namespace engine

