/*
 * Keeps the life of objects and components: creation, waking, activation changes and destruction.
 * Flags are changed before the callbacks they lead to, and callbacks may destroy or switch off the
 * very thing being handled, so many steps check a Ref afterwards. Destroyed entries leave nulls in
 * the engine's lists, and Compact closes those gaps at the end of the frame. Templates get no wake
 * callbacks and join no dispatch list.
 */
#include "engine/core/Engine.h"

#include "engine/core/Debug.h"
#include "engine/core/EngineInternal.h"

#include <algorithm>

namespace engine {

GameObject* Engine::CreateObject(std::string name, Transform* parent, bool asTemplate) {
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->name_ = std::move(name);
    // The object's own place in objects_, used to free it without a search. Compact rewrites it
    // when entries move.
    raw->objectIndex_ = objects_.size();
    raw->template_ = asTemplate || (parent && parent->gameObject().template_);
    // Templates belong to no scene: a loaded prefab outlives the scene that first used it (and a scene whose
    // build failed, which removes its own objects).
    raw->sceneHandle_ = raw->template_ ? kDontDestroyHandle
                        : parent       ? parent->gameObject().sceneHandle_
                                       : (scenes_->buildingHandle ? scenes_->buildingHandle : scenes_->active.handle);
    objects_.push_back(std::move(go));
    auto t = std::make_unique<Transform>();
    t->gameObject_ = raw;
    // The Transform counts as awake from the start and is always components_[0]; WakeComponent
    // passes over it.
    t->awoken_ = true;
    raw->transform_ = t.get();
    raw->components_.push_back(std::move(t));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    // A template is never active in the hierarchy, and objects created under it take over both
    // facts.
    raw->activeInHierarchy_ = raw->activeInHierarchy_ && !raw->template_;
    return raw;
}

Component* Engine::AttachComponent(GameObject& go, std::unique_ptr<Component> c) {
    if (dynamic_cast<Transform*>(c.get())) {
        Debug::LogWarning("'{}' already has a Transform", go.name());
        return nullptr;
    }
    Component* raw = c.get();
    raw->gameObject_ = &go;
    go.components_.push_back(std::move(c));
    ++componentVersion_;
    if (!go.template_) {
        // One bit per phase: a mask of 6 puts the component in the Update and LateUpdate lists but
        // not in FixedUpdate. Frame reads a list's length before walking it, so a component
        // attached during a phase is not called in that walk.
        for (int ph = 0; ph < 3; ++ph)
            if (raw->updatePhases_ & (1u << ph)) {
                raw->phaseSlot_[ph] = phaseLists_[ph].size();
                phaseLists_[ph].push_back(raw);
            }
        raw->listIndex_ = components_.size();
        raw->inUpdateList_ = true;
        components_.push_back(raw);
    }
    // With waking suppressed, the component stays asleep until a later WakeTree or enable reaches
    // it.
    if (!go.template_ && go.activeInHierarchy_ && suppressWake_ == 0) WakeComponent(*raw);
    return raw;
}

// Awake runs once, even for a disabled component; OnEnable runs only if it is enabled. Start is
// merely queued here and run by RunPendingStarts.
void Engine::WakeComponent(Component& c) {
    if (c.gameObject_->template_ || &c == c.gameObject_->transform_) return;
    Ref<Component> alive(&c);
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have destroyed the component or deactivated its object, and then OnEnable must
        // not follow.
        if (!alive || !c.gameObject_->activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.enabledCalled_) {
        // Set before the callback, so a nested wake from inside OnEnable does not run it a second
        // time.
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!alive) return;
        // Being disabled and enabled again before Start can queue a component twice;
        // RunPendingStarts skips it once started_ is set.
        if (!c.started_) pendingStart_.push_back(alive);
        RefreshLive(c);
    }
}

// An object's own components wake before its children. The loops go by index because callbacks may
// add components or children.
void Engine::WakeTree(GameObject& root) {
    if (root.template_ || !root.activeInHierarchy_) return;
    Ref<GameObject> alive(&root);
    for (size_t i = 0; i < root.components_.size() && alive && root.activeInHierarchy_; ++i)
        WakeComponent(*root.components_[i]);
    for (size_t i = 0; alive && root.activeInHierarchy_ && i < root.transform_->children_.size(); ++i)
        WakeTree(root.transform_->children_[i]->gameObject());
}

// Frame calls the phase methods only while live_ is set, so this must follow every change to
// started_ or enabledCalled_.
void Engine::RefreshLive(Component& c) { c.live_ = c.started_ && c.enabledCalled_; }

// Leaves enabled_ alone, so WakeTree later enables the same components again. Routines stop here
// even on disabled components, whereas SetEnabled leaves them running.
void Engine::DeactivateTree(GameObject& go) {
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            RefreshLive(c);
            c.OnDisable();
        }
        if (c.routineCount_ > 0) StopAllCoroutines(c);
    }
    for (size_t i = 0; i < go.transform_->children_.size(); ++i) {
        GameObject& ch = go.transform_->children_[i]->gameObject();
        // A child that is switched off itself was already inactive, so its subtree has nothing to
        // undo.
        if (ch.activeSelf_) DeactivateTree(ch);
    }
}

void Engine::SetActive(GameObject& go, bool on) {
    if (go.activeSelf_ == on) return;
    bool wasActive = go.activeInHierarchy_;
    go.activeSelf_ = on;
    Transform* p = go.transform_->parent_;
    go.UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy_ : !go.template_);
    // During a build or copy only the flags change; the callbacks come when the finished tree is
    // woken.
    if (go.template_ || suppressWake_ > 0) return;
    // Under an inactive parent neither test holds, so only the object's own switch changes and no
    // callback runs.
    if (wasActive && !go.activeInHierarchy_) DeactivateTree(go);
    if (!wasActive && go.activeInHierarchy_) WakeTree(go);
}

void Engine::Reparented(GameObject& go) {
    if (go.template_) return;
    ForEachSubsystem(&Subsystem::OnReparented, go);
    bool was = go.activeInHierarchy_;
    Transform* p = go.transform_->parent_;
    go.UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
    if (suppressWake_ > 0) return;
    // A move between two active parents, or two inactive ones, runs no enable or disable
    // callbacks.
    if (was && !go.activeInHierarchy_) DeactivateTree(go);
    if (!was && go.activeInHierarchy_) WakeTree(go);
}

void Engine::SetEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    // A component that has not had Awake has no OnEnable to undo, so switching it off only stores
    // the flag. Switching it on in an active object goes through the full wake, Awake included.
    if (c.gameObject_->template_ || suppressWake_ > 0 || !c.awoken_) {
        if (on && c.gameObject_->activeInHierarchy_ && suppressWake_ == 0 && !c.gameObject_->template_)
            WakeComponent(c);
        return;
    }
    if (on && c.gameObject_->activeInHierarchy_ && !c.enabledCalled_) {
        WakeComponent(c);
    } else if (!on && c.enabledCalled_) {
        c.enabledCalled_ = false;
        RefreshLive(c);
        c.OnDisable();
    }
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    GameObject& root = go->transform().root().gameObject();
    if (&root != go) Debug::LogWarning("DontDestroyOnLoad only works for root objects; '{}' kept with its root", go->name());
    root.ForEachInTree([](GameObject& g) { g.sceneHandle_ = kDontDestroyHandle; });
}

// ---------------------------------------------------------------------------------------------------- destroy

void Engine::Destroy(Object* obj, float delay) {
    if (!obj || obj->destroyPending_) return;
    if (dynamic_cast<Transform*>(obj)) {
        Debug::LogWarning("a Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    // The pending flag stays clear while the delay runs, so an earlier Destroy still takes effect.
    // At time 10, a delay of 2.5 is due at 12.5; zero or less goes straight to the queue.
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(obj), clock.time + delay});
        return;
    }
    obj->destroyPending_ = true;
    // Marks the whole tree, so a later Destroy of a child object returns early instead of queueing
    // it again.
    if (auto* go = dynamic_cast<GameObject*>(obj))
        go->ForEachInTree([](GameObject& g) { g.destroyPending_ = true; });
    destroyQueue_.push_back(Ref<Object>(obj));
}

void Engine::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogWarning("a Transform cannot be destroyed; destroy its GameObject instead");
            return;
        }
        DestroyComponentNow(*c);
    }
}

void Engine::ReleaseComponent(Component& c) {
    ++componentVersion_;
    for (int ph = 0; ph < 3; ++ph) {
        auto& list = phaseLists_[ph];
        // The slot is nulled, not erased, because Frame may be walking this list by index and
        // erasing would make it skip a component.
        if (c.phaseSlot_[ph] < list.size() && list[c.phaseSlot_[ph]] == &c) list[c.phaseSlot_[ph]] = nullptr;
        c.phaseSlot_[ph] = SIZE_MAX;
    }
    if (c.inUpdateList_ && c.listIndex_ < components_.size() && components_[c.listIndex_] == &c) {
        components_[c.listIndex_] = nullptr;
        needsCompact_ = true;
    }
    c.inUpdateList_ = false;
    if (c.routineCount_ > 0) StopAllCoroutines(c);
    c.Invalidate();
}

void Engine::DestroyComponentNow(Component& c) {
    Ref<Component> alive(&c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        RefreshLive(c);
        c.OnDisable();
    }
    // A component that never had Awake gets no OnDestroy either.
    if (alive && c.awoken_) c.OnDestroy();
    if (!alive) return;
    ReleaseComponent(c);
    // Taken while c still exists, since the erase below frees it.
    GameObject& go = *c.gameObject_;
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != go.components_.end()) go.components_.erase(it);  // deletes c
}

// Callbacks run first, while the tree is whole, so an OnDestroy can still reach its parent and
// siblings. Only then is the tree detached, released and freed.
void Engine::DestroyObjectNow(GameObject& root) {
    Ref<GameObject> alive(&root);
    if (root.activeInHierarchy_ && !root.template_) DeactivateTree(root);
    if (!alive) return;
    root.ForEachInTree([](GameObject& g) {
        for (size_t i = 0; i < g.components_.size(); ++i)
            if (g.components_[i]->awoken_ && !dynamic_cast<Transform*>(g.components_[i].get()))
                g.components_[i]->OnDestroy();
    });
    if (!alive) return;
    root.transform_->DetachFromParent();
    // Collect the tree bottom-up, then free it.
    std::vector<GameObject*> tree;
    root.ForEachInTree([&](GameObject& g) { tree.push_back(&g); });
    // Everything in the tree is released and invalidated before the first object is freed.
    for (GameObject* g : tree) {
        for (auto& c : g->components_) ReleaseComponent(*c);
        g->Invalidate();
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = *it;
        g->transform_->children_.clear();
        size_t idx = g->objectIndex_;
        if (idx < objects_.size() && objects_[idx].get() == g) {
            // Leaves a null in objects_ until Compact runs, so code walking the list in between
            // must skip nulls.
            objects_[idx].reset();
            needsCompact_ = true;
        }
    }
}

void Engine::ProcessDestroys() {
    // Delayed destroys wait while the time scale is zero; the immediate queue below still runs.
    if (!delayedDestroys_.empty() && clock.timeScale > 0) {
        for (size_t i = 0; i < delayedDestroys_.size();) {
            if (!delayedDestroys_[i].target) {
                delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            } else if (delayedDestroys_[i].due <= clock.time + 1e-9) {
                // Moves the target to the queue handled below, so it goes in this same call. After
                // an erase the next entry slides into i, which is why i advances only when an
                // entry is kept.
                Destroy(delayedDestroys_[i].target.get(), 0);
                delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
    // Destroy callbacks may queue more destroys; loop until the queue stays empty.
    while (!destroyQueue_.empty()) {
        // The batch is moved out first because callbacks may append to destroyQueue_ during the
        // loop.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : queue) {
            Object* o = r.get();
            // An earlier item may have taken this one along, such as a component whose object was
            // also queued.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyObjectNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
}

// Must run outside the phase walks, as entries change position. Order is kept, so dispatch stays
// in creation order: A, null, B becomes A, B, and B's stored index goes from 2 to 1.
void Engine::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    size_t w = 0;
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]) {
            components_[i]->listIndex_ = w;
            components_[w++] = components_[i];
        }
    components_.resize(w);
    for (int ph = 0; ph < 3; ++ph) {
        auto& list = phaseLists_[ph];
        size_t k = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]) {
                list[i]->phaseSlot_[ph] = k;
                list[k++] = list[i];
            }
        list.resize(k);
    }
    w = 0;
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]) {
            objects_[i]->objectIndex_ = w;
            // With no gap so far, the pointer is moved onto itself, which for unique_ptr keeps the
            // object.
            objects_[w++] = std::move(objects_[i]);
        }
    objects_.resize(w);
}

}  // namespace engine
