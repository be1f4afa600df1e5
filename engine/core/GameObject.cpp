/*
 * Connects GameObject to the engine: creation, activation, attachment, copying and destruction are
 * forwarded to Engine::Get(), while messages and lookups are worked out here. A message is matched
 * by method name against the type information of each component, on one object or down its tree.
 * Lookups walk the engine's object list in order and pass over templates, inactive objects and
 * those waiting to be destroyed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// Sends to every component of `go` that has the method; true when one did.
bool SendTo(const GameObject& go, std::string_view method, const Arg& arg) {
    bool any = false;
    // Index loop over a snapshot size: a receiver may add components.
    const auto& comps = go.components();
    // The size is read again on each pass, so a component appended by a receiver is reached in the
    // same send.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (const Method* m = c->GetType().FindMethod(method)) {
            (*m)(*c, arg);
            any = true;
        }
    }
    return any;
}

// Delivers to the object itself first, then depth first to its children.
bool BroadcastTo(const GameObject& go, std::string_view method, const Arg& arg) {
    bool any = SendTo(go, method, arg);
    Ref<GameObject> self(const_cast<GameObject*>(&go));
    // The self check ends the loop if a child's handler destroyed this object. The |= does not
    // short-circuit, so later children still get the message after one has taken it.
    for (size_t i = 0; self && i < go.transform().children().size(); ++i)
        any |= BroadcastTo(go.transform().children()[i]->gameObject(), method, arg);
    return any;
}

// For "Canvas/HUD" it compares HUD with t and Canvas with its parent, then requires that Canvas
// has no parent.
bool PathMatches(const Transform* t, std::string_view path) {
    // Walks the path from its end up the parents; the first element must be a root.
    while (!path.empty()) {
        size_t slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject().name() != last) return false;
        t = t->parent();
        if (slash == std::string_view::npos) return t == nullptr;
        path = path.substr(0, slash);
    }
    return t == nullptr;
}

}  // namespace

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Get().CreateObject(std::move(name), parent, false);
}

GameObject* GameObject::CreateTemplate(std::string name) {
    return Engine::Get().CreateObject(std::move(name), nullptr, true);
}

GameObject::~GameObject() = default;

// A layer out of range leaves the old one in place.
void GameObject::SetLayer(int l) {
    if (l < 0 || l > 31) {
        Debug::LogWarning("layer {} of '{}' is outside 0..31; kept {}", l, name_, layer_);
        return;
    }
    layer_ = l;
    // Counts accepted calls, even those that set the same layer again.
    if (Engine::Exists()) ++Engine::Get().layerVersion_;
}

void GameObject::SetActive(bool on) { Engine::Get().SetActive(*this, on); }

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.factory) {
        Debug::LogWarning("cannot add '{}' to '{}': not a registered concrete component", type.name, name_);
        return nullptr;
    }
    return AddComponentInternal(type.factory());
}

Component* GameObject::AddComponentInternal(std::unique_ptr<Component> c) {
    return Engine::Get().AttachComponent(*this, std::move(c));
}

// Recomputes the flag from the top down. Under an inactive parent the whole subtree becomes
// inactive, but activeSelf_ is untouched, so reactivating the parent brings back the earlier
// state.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (Transform* ch : transform_->children()) ch->gameObject().UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SendMessage(std::string_view method, const Arg& arg) const {
    if (!SendTo(*this, method, arg)) Debug::LogWarning("SendMessage '{}' to '{}' has no receiver", method, name_);
}

void GameObject::BroadcastMessage(std::string_view method, const Arg& arg) const {
    if (!BroadcastTo(*this, method, arg))
        Debug::LogWarning("BroadcastMessage '{}' to '{}' has no receiver", method, name_);
}

GameObject* GameObject::Find(std::string_view name) {
    bool path = name.find('/') != std::string_view::npos;
    // The path flag was taken before this strip, so "/Canvas" still matches only a root, while
    // "Canvas" matches that name at any depth.
    if (path && name.front() == '/') name.remove_prefix(1);
    for (auto& o : Engine::Get().objects()) {
        if (!o || o->template_ || !o->activeInHierarchy_ || o->destroyPending()) continue;
        if (path ? PathMatches(o->transform_, name) : o->name_ == name) return o.get();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& o : Engine::Get().objects())
        if (o && !o->template_ && o->activeInHierarchy_ && !o->destroyPending() && o->tag_ == tag) return o.get();
    return nullptr;
}

// The result is a separate list of non-owning pointers in engine order, so creating objects while
// walking it does not disturb the loop.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& o : Engine::Get().objects())
        if (o && !o->template_ && o->activeInHierarchy_ && !o->destroyPending() && o->tag_ == tag)
            out.push_back(o.get());
    return out;
}

void Destroy(Object* obj, float delay) {
    if (obj) Engine::Get().Destroy(obj, delay);
}
void DestroyImmediate(Object* obj) {
    if (obj) Engine::Get().DestroyImmediate(obj);
}
void DontDestroyOnLoad(GameObject* obj) { Engine::Get().DontDestroyOnLoad(obj); }
// The two null pointers mean that no position or rotation was given.
GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return Engine::Get().Instantiate(original, parent, nullptr, nullptr);
}
// The engine gets pointers to this call's own parameters, which are valid only until it returns.
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return Engine::Get().Instantiate(original, parent, &position, &rotation);
}
const std::vector<Component*>& AllComponents() { return Engine::Get().components(); }

}  // namespace engine
