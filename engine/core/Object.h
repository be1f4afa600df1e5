// Object: the base of GameObject and Component. Ref<T>: the weak handle every stored reference uses.
// TypeInfo and MethodTable: the per-class type record with its factory and the methods callable by name.
//
// Invariants:
// - A Ref reads as null from the moment its target is destroyed (Destroy at end of frame, DestroyImmediate at
//   once). Raw pointers handed out by the engine are valid for the current call only.
// - Every class that content, Invoke, SendMessage or button bindings can name declares BT_OBJECT(Class, Base)
//   and is registered once (engine::Register<T>()) from its module's registration function.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <map>
#include <functional>
#include <variant>
#include <vector>

namespace engine {

class Object;
class Component;
class GameObject;
struct TypeInfo;
struct PointerEventData;

[[noreturn]] void FatalNullRef(const char* typeName);

// Shared control block between an object and its handles.
struct RefBlock {
    Object* target = nullptr;
};

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* o);
    Object* object() const { return block_ && block_->target ? block_->target : nullptr; }
    bool operator==(const RefBase& o) const { return object() == o.object(); }
    void Reset() { block_.reset(); }

protected:
    std::shared_ptr<RefBlock> block_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(p) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : RefBase(o) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const {
        T* p = get();
        if (!p) FatalNullRef(typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    template <class U>
    bool operator==(const Ref<U>& o) const { return object() == o.object(); }
    // Re-types a handle (checked): empty when the target is not a U.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }
};

// The argument of SendMessage, Invoke-free calls by name and button bindings: none, bool, int, float,
// string or an object.
using Arg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

// A method callable by name on a component instance.
using Method = std::function<void(Component&, const Arg&)>;

// The fixed set of names a method takes as its argument: a screen's button actions, handled through a
// ButtonActionTable (engine/ui/ButtonActionTable.h). Linked to the method in its class's table, it lets the content
// check report a binding that passes a name no handler takes.
class ActionNames {
public:
    virtual ~ActionNames() = default;
    virtual bool Has(std::string_view name) const = 0;
    // "Punch, Kick, Jump", for messages.
    virtual std::string List() const = 0;
};

class MethodTable {
public:
    template <class C>
    void Add(const std::string& name, void (C::*f)()) {
        methods_[name] = [f](Component& c, const Arg&) { (static_cast<C&>(c).*f)(); };
        Remember(f, name);
    }
    template <class C, class A>
    void Add(const std::string& name, void (C::*f)(A)) {
        using V = std::remove_cvref_t<A>;
        methods_[name] = [f, name](Component& c, const Arg& a) {
            V v{};
            if (!Convert(a, v)) return WrongArg(name);
            (static_cast<C&>(c).*f)(v);
        };
        Remember(f, name);
    }
    const Method* Find(std::string_view name) const;
    // The name under which member function `f` was added, or null when this table does not have it. Lets code
    // that knows the target class name a method by member pointer (`Invoke(&EnemyController::MakeToAttack, t)`)
    // instead of by a string that could be misspelt.
    template <class F>
    const std::string* NameOf(F f) const {
        const auto it = names_.find(KeyOf(f));
        return it == names_.end() ? nullptr : &it->second;
    }
    // Every registered name, in order (for checks and tools).
    std::vector<std::string> Names() const;
    // Links method `name` to the action names it takes (which must outlive the table: a static table).
    void SetActionNames(const std::string& name, const ActionNames& names) { actions_[name] = &names; }
    const ActionNames* ActionNamesOf(std::string_view name) const {
        const auto it = actions_.find(name);
        return it == actions_.end() ? nullptr : it->second;
    }

private:
    // A member function pointer as bytes: pointers to the same function compare equal, whether it is virtual or
    // not, so its bytes identify it within one class's table.
    using MemberKey = std::array<unsigned char, 2 * sizeof(void*)>;
    template <class F>
    static MemberKey KeyOf(F f) {
        static_assert(sizeof(F) <= sizeof(MemberKey), "unexpected member function pointer size");
        MemberKey k{};
        std::memcpy(k.data(), &f, sizeof(F));
        return k;
    }
    template <class F>
    void Remember(F f, const std::string& name) {
        names_[KeyOf(f)] = name;
    }

    static bool Convert(const Arg& a, bool& out);
    static bool Convert(const Arg& a, int& out);
    static bool Convert(const Arg& a, float& out);
    static bool Convert(const Arg& a, std::string& out);
    template <class T>
    static bool Convert(const Arg& a, T*& out) {
        if (auto* r = std::get_if<Ref<Object>>(&a)) {
            out = dynamic_cast<T*>(r->get());
            return true;
        }
        return false;
    }
    template <class T>
    static bool Convert(const Arg& a, Ref<T>& out) {
        T* p = nullptr;
        if (!Convert(a, p)) return false;
        out = p;
        return true;
    }
    static void WrongArg(const std::string& name);

    std::map<std::string, Method, std::less<>> methods_;
    std::map<MemberKey, std::string> names_;
    std::map<std::string, const ActionNames*, std::less<>> actions_;
};

// Per-class record. `factory` is set for registered concrete component classes.
struct TypeInfo {
    TypeInfo(const char* n, const TypeInfo* b) : name(n), base(b) {}
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> factory;
    MethodTable methods;
    bool registered = false;
    // The pointer callbacks (PointerCallback bits) the class overrides. Pointer routing passes an event up
    // the hierarchy to the nearest object with a component that handles it, as the scene model does.
    unsigned pointerCallbacks = 0;
    // True when the class overrides OnAnimatorMove: the animator then hands root motion to it instead of moving
    // the object itself.
    bool overridesOnAnimatorMove = false;

    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    // Looks the method up in this class and its bases.
    const Method* FindMethod(std::string_view methodName) const;
    // The action names method `methodName` takes, found like the method itself; null when it takes any argument.
    const ActionNames* FindActionNames(std::string_view methodName) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t->methods.Find(methodName)) return t->methods.ActionNamesOf(methodName);
        return nullptr;
    }
    // The registered name of member function `f` of this class or one of its bases; null when none registers it.
    template <class F>
    const std::string* MethodNameOf(F f) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (const std::string* n = t->methods.NameOf(f)) return n;
        return nullptr;
    }
};

#define BT_OBJECT(Class, Base)                                                   \
public:                                                                          \
    using Super = Base;                                                          \
    using ThisClass = Class;                                                     \
    static ::engine::TypeInfo& StaticType() {                                    \
        static ::engine::TypeInfo t(#Class, &Base::StaticType());                \
        return t;                                                                \
    }                                                                            \
    const ::engine::TypeInfo& GetType() const override { return StaticType(); } \
                                                                                 \
private:

class Object {
public:
    using ThisClass = Object;
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    static TypeInfo& StaticType() {
        static TypeInfo t("Object", nullptr);
        return t;
    }
    virtual const TypeInfo& GetType() const { return StaticType(); }

    uint64_t GetInstanceID() const { return id_; }
    virtual const std::string& name() const = 0;
    // True once Destroy was called (the object stays readable until the end of the frame).
    bool destroyPending() const { return destroyPending_; }

    const std::shared_ptr<RefBlock>& refBlock() const { return block_; }

protected:
    // Makes every handle read null. Called by the engine when the object is really removed.
    void Invalidate() { block_->target = nullptr; }

private:
    friend class Engine;
    std::shared_ptr<RefBlock> block_;
    uint64_t id_;
    bool destroyPending_ = false;
};

inline RefBase::RefBase(Object* o) : block_(o ? o->refBlock() : nullptr) {}

// Global registry of types by name (components content can name).
class TypeRegistry {
public:
    static void Add(TypeInfo& t);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

// Bits of TypeInfo::pointerCallbacks.
enum PointerCallback : unsigned {
    kPointerDownCallback = 1u << 0,
    kPointerUpCallback = 1u << 1,
    kPointerClickCallback = 1u << 2,
    kPointerEnterCallback = 1u << 3,
    kPointerExitCallback = 1u << 4,
    kDragCallback = 1u << 5,
};

// Which pointer callbacks T overrides: `&T::OnPointerDown` names the class that declares the callback last,
// so it is a member of Component exactly when no class between Component and T overrides it. Overrides must
// be public (a private one fails to compile here rather than being silently never called).
template <class T>
unsigned OverriddenPointerCallbacks() {
    using Default = void (Component::*)(const PointerEventData&);
    unsigned bits = 0;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (!std::is_same_v<decltype(&T::OnPointerDown), Default>) bits |= kPointerDownCallback;
        if (!std::is_same_v<decltype(&T::OnPointerUp), Default>) bits |= kPointerUpCallback;
        if (!std::is_same_v<decltype(&T::OnPointerClick), Default>) bits |= kPointerClickCallback;
        if (!std::is_same_v<decltype(&T::OnPointerEnter), Default>) bits |= kPointerEnterCallback;
        if (!std::is_same_v<decltype(&T::OnPointerExit), Default>) bits |= kPointerExitCallback;
        if (!std::is_same_v<decltype(&T::OnDrag), Default>) bits |= kDragCallback;
    }
    return bits;
}

// Defined with Component (ComponentBase.h): which update phases a class overrides.
template <class T>
constexpr uint8_t UpdatePhasesOf();
template <class T>
constexpr bool HasContactCallbacks();

// True when T declares its own type record (BT_OBJECT) and each record up its chain names T's real C++
// base, so the records can stand in for dynamic_cast.
template <class T>
constexpr bool HasOwnTypeRecord() {
    if constexpr (requires { typename T::ThisClass; }) {
        if constexpr (std::is_same_v<T, Object>) return true;
        else if constexpr (!std::is_same_v<typename T::ThisClass, T>) return false;
        else return std::is_base_of_v<typename T::Super, T> && HasOwnTypeRecord<typename T::Super>();
    } else {
        return false;
    }
}

// Checked down-cast of an engine object: through the type records when T has its own (a pointer compare per
// base class, where dynamic_cast walks the C++ type tree and may compare type names), dynamic_cast for any
// other T (an interface, a class without BT_OBJECT). Hot paths (GetComponent, contact reports, the UI pass)
// go through here.
template <class T, class U>
T* ObjectCast(U* p) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (HasOwnTypeRecord<Plain>() && std::is_base_of_v<std::remove_cv_t<U>, Plain>) {
        return p && p->GetType().IsA(Plain::StaticType()) ? static_cast<T*>(p) : nullptr;
    } else {
        return dynamic_cast<T*>(p);
    }
}

template <class T>
concept HasRegisterMethods = requires(MethodTable& m) { T::RegisterMethods(m); };

// Registers a component class: factory, named methods, pointer and animator callbacks, lookup by name.
// Idempotent.
template <class T>
void Register() {
    static_assert(!requires { typename T::ThisClass; } || !std::is_same_v<typename T::ThisClass, T> ||
                      HasOwnTypeRecord<T>(),
                  "BT_OBJECT(Class, Base): Base must be the class's C++ base, all the way up");
    TypeInfo& t = T::StaticType();
    if (t.registered) return;
    t.registered = true;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        t.factory = [] {
            T* c = new T();
            c->SetUpdatePhasesInternal(UpdatePhasesOf<T>());
            c->SetContactCallbacksInternal(HasContactCallbacks<T>());
            return std::unique_ptr<Component>(c);
        };
    if constexpr (HasRegisterMethods<T>) T::RegisterMethods(t.methods);
    t.pointerCallbacks = OverriddenPointerCallbacks<T>();
    if constexpr (std::is_base_of_v<Component, T>)
        t.overridesOnAnimatorMove = !std::is_same_v<decltype(&T::OnAnimatorMove), void (Component::*)()>;
    TypeRegistry::Add(t);
}

}  // namespace engine
