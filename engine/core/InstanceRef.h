// InstanceRef<T>: a class's "current instance" handle (`static InstanceRef<Foo> Instance;`) kept in the running
// game's state rather than in the process. It reads and assigns like a Ref<T> (`Instance = this`,
// `Instance.get()`, `Instance->Bar()`, `if (Instance)`), but each Engine has its own, made empty with it, so a
// handle never outlives its game or leaks from one test's engine into the next.
// Use it on the main thread only (the engine's state is not locked); worker threads hand their work to the
// main thread first.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class InstanceRef {
public:
    Ref<T>& ref() const { return Engine::Get().State<Slot>().ref; }
    operator Ref<T>&() const { return ref(); }

    InstanceRef& operator=(T* p) {
        ref() = p;
        return *this;
    }
    InstanceRef& operator=(const Ref<T>& r) {
        ref() = r;
        return *this;
    }
    InstanceRef& operator=(std::nullptr_t) {
        ref().Reset();
        return *this;
    }

    T* get() const { return ref().get(); }
    T* operator->() const { return ref().operator->(); }
    T& operator*() const { return *ref(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    struct Slot {
        Ref<T> ref;
    };
};

}  // namespace engine
