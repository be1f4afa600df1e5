// Reflector: one visitor interface through which every component declares its fields, in one
// `void Reflect(Reflector& r)` method:
//
//     void Reflect(Reflector& r) override {
//         Super::Reflect(r);
//         r("HealthOfThePlayer", HealthOfThePlayer);
//         r("Players", Players);          // std::vector<Ref<GameObject>>
//         r("Mode", mode);                // enum with BT_ENUM_NAMES
//     }
//
// The same declaration serves the content loader, Instantiate (copying a tree with its internal references
// remapped) and --dump. Keys are the exact design names. Defaults live in the in-class initialisers only.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

struct EnumName {
    const char* name;
    int value;
};
using EnumNames = std::span<const EnumName>;

// Specialised by BT_ENUM_NAMES for every enum a component reflects.
template <class E>
struct EnumTraits;

#define BT_ENUM_NAMES(E, ...)                                                   \
    template <>                                                                 \
    struct engine::EnumTraits<E> {                                              \
        static engine::EnumNames names() {                                      \
            static const engine::EnumName n[] = __VA_ARGS__;                    \
            return n;                                                           \
        }                                                                       \
    };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

class Reflector;
template <class T>
concept Record = requires(T& t, Reflector& r) { t.Reflect(r); };

class Reflector {
public:
    virtual ~Reflector() = default;

    virtual void Visit(const char* name, bool& v) = 0;
    virtual void Visit(const char* name, int& v) = 0;
    virtual void Visit(const char* name, float& v) = 0;
    virtual void Visit(const char* name, std::string& v) = 0;
    virtual void Visit(const char* name, Vector2& v) = 0;
    virtual void Visit(const char* name, Vector3& v) = 0;
    virtual void Visit(const char* name, Vector4& v) = 0;
    virtual void Visit(const char* name, Color& v) = 0;
    virtual void Visit(const char* name, Quaternion& v) = 0;  // Euler degrees in files
    virtual void VisitEnum(const char* name, int& v, EnumNames names) = 0;
    // `type` is what the reference must point at: GameObject::StaticType() or a component class.
    virtual void VisitRef(const char* name, RefBase& r, const TypeInfo& type) = 0;
    // Containers. BeginList reports the current size and may change it (the reader resizes the vector to the
    // returned size before the elements are visited, each with a null name). Returning false skips the field.
    virtual bool BeginList(const char* name, size_t& size) = 0;
    virtual void EndList() = 0;
    virtual bool BeginRecord(const char* name) = 0;
    virtual void EndRecord() = 0;
    // A record or component that checks its own values after visiting them reports an unusable one here. The
    // content reader turns it into a problem naming the file, object and field; other reflectors ignore it.
    virtual void Reject(const char* field, const std::string& why) {
        (void)field;
        (void)why;
    }
    // A name a record's own check could not resolve: a binding's method that its class does not register, an
    // action that no handler of the screen takes, an animation event that no component of the object receives.
    // The content reader turns it into a problem of that kind. An unknown method fails the load like any bad
    // value; the other two leave a button or an event that does nothing, so a game that loads them goes on with
    // a warning, while --check-content reports them as problems.
    enum class NameProblem { UnknownMethod, UnknownAction, UnknownEventReceiver };
    virtual void RejectName(NameProblem kind, const char* field, const std::string& why) {
        (void)kind;
        (void)field;
        (void)why;
    }

    template <class T>
    void operator()(const char* name, T& v) {
        Field(name, v);
    }

    template <class T>
    void Field(const char* name, T& v) {
        if constexpr (std::is_enum_v<T>) {
            int i = static_cast<int>(v);
            VisitEnum(name, i, EnumTraits<T>::names());
            v = static_cast<T>(i);
        } else if constexpr (IsRef<T>::value) {
            VisitRef(name, v, RefTarget(v));
        } else if constexpr (IsVector<T>::value) {
            size_t n = v.size();
            if (!BeginList(name, n)) return;
            if (n != v.size()) v.resize(n);
            // auto&&: std::vector<bool> hands out proxy values, not references.
            for (auto&& e : v) {
                if constexpr (std::is_same_v<typename T::value_type, bool>) {
                    bool b = e;
                    Visit(nullptr, b);
                    e = b;
                } else {
                    Field(nullptr, e);
                }
            }
            EndList();
        } else if constexpr (Record<T>) {
            if (!BeginRecord(name)) return;
            v.Reflect(*this);
            EndRecord();
        } else {
            Visit(name, v);
        }
    }

private:
    template <class T>
    static const TypeInfo& RefTarget(const Ref<T>&) {
        return T::StaticType();
    }
};

}  // namespace engine
