// GameObject: a named node of the scene with a tag, a layer, an active flag, a Transform and an ordered list of
// components. Objects are owned by the engine; game code holds them through Ref<GameObject>.
#pragma once

#include "engine/core/Transform.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

class GameObject : public Object {
    BT_OBJECT(GameObject, Object)
public:
    // Creates an active object in the current scene (or, while a scene is being built, in that scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Creates the root of a template tree (a loaded prefab): never woken, never found, kept across scenes.
    static GameObject* CreateTemplate(std::string name);
    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool isTemplate() const { return template_; }
    int sceneHandle() const { return sceneHandle_; }

    Transform& transform() const { return *transform_; }

    template <class T>
    T* AddComponent() {
        Register<T>();
        auto c = std::make_unique<T>();
        c->SetUpdatePhasesInternal(UpdatePhasesOf<T>());
        c->SetContactCallbacksInternal(HasContactCallbacks<T>());
        return static_cast<T*>(AddComponentInternal(std::move(c)));
    }
    // By registered type; null (with a warning) for an unknown or abstract type.
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ObjectCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ObjectCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void SendMessage(std::string_view method, const Arg& arg = {}) const;
    void BroadcastMessage(std::string_view method, const Arg& arg = {}) const;

    // Active objects only. A name containing '/' is a path from a root ("/Canvas/HUD" or "Canvas/HUD").
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Depth-first visit of this object and its descendants.
    template <class F>
    void ForEachInTree(F&& f, bool includeInactive = true);

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    GameObject() = default;
    Component* AddComponentInternal(std::unique_ptr<Component> c);
    void RemoveComponent(Component* c);
    void UpdateActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool template_ = false;
    int sceneHandle_ = 0;
    size_t objectIndex_ = SIZE_MAX;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Engine-wide object operations.
// Marks for removal at the end of the frame, or `delay` seconds of scaled time from now.
void Destroy(Object* obj, float delay = 0);
inline void Destroy(const RefBase& r, float delay = 0) { Destroy(r.object(), delay); }
// Removes at once. For the loader and tests; game code uses Destroy.
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* obj);
// Deep copy with components and field values; references inside the copy point into the copy. The copy wakes
// (if active) before Instantiate returns, unless a scene is being built.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// All live, non-template components in creation order (for FindObjectOfType and tools).
const std::vector<Component*>& AllComponents();

template <class T>
T* FindObjectOfType() {
    for (Component* c : AllComponents())
        if (c && c->isActiveAndEnabled())
            if (auto* t = ObjectCast<T>(c)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (Component* c : AllComponents())
        if (c && c->isActiveAndEnabled())
            if (auto* t = ObjectCast<T>(c)) out.push_back(t);
    return out;
}


template <class F>
void GameObject::ForEachInTree(F&& f, bool includeInactive) {
    if (!includeInactive && !activeSelf_) return;
    f(*this);
    // Index loop: the callback may add children.
    for (size_t i = 0; i < transform_->children().size(); ++i)
        transform_->children()[i]->gameObject().ForEachInTree(f, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_->children())
        if (T* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->ForEachInTree(
        [&](GameObject& g) {
            if (!includeInactive && !g.activeInHierarchy()) return;
            for (auto& c : g.components_)
                if (auto* t = ObjectCast<T>(c.get())) out.push_back(t);
        },
        includeInactive);
    return out;
}
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
