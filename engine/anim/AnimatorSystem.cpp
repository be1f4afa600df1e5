/*
 * Ticks the registered animators by index. A removal in the middle of a tick only blanks its
 * entry, and the blanks are erased once the loop has ended, so no index shifts while handlers add
 * or remove animators.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void AnimatorSystem::Add(Animator& a) { animators_.emplace_back(&a); }

void AnimatorSystem::Remove(Animator& a) {
    for (auto& r : animators_)
        if (r.get() == &a) {
            r.Reset();
            holes_ = true;
            break;
        }
    if (!ticking_ && holes_) {
        std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
        holes_ = false;
    }
}

size_t AnimatorSystem::count() const {
    size_t n = 0;
    for (auto& r : animators_) n += r ? 1 : 0;
    return n;
}

void AnimatorSystem::Animate(float dt) {
    ticking_ = true;
    const float unscaled = Time::unscaledDeltaTime();
    // Animators enabled during the tick (by an event handler) start with the next frame.
    const size_t n = animators_.size();
    // Each pass fetches its entry by index, because an Add from inside Advance may reallocate the
    // vector and invalidate iterators.
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i].get();
        // Blank when a handler removed this animator earlier in the tick.
        if (!a) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
    }
    ticking_ = false;
    if (holes_) {
        std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
        holes_ = false;
    }
}

}  // namespace engine
