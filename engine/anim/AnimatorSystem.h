// AnimatorSystem (internal to engine/anim): the per-engine list of enabled animators, ticked in the Animate
// phase in the order in which they were enabled. Animators add themselves in OnEnable and leave in OnDisable,
// which also runs before a destroy, so the list never holds a removed animator; entries are still Refs
// because an event or OnAnimatorMove handler may disable or destroy animators in the middle of a tick.
#pragma once

#include "engine/core/Engine.h"

#include <vector>

namespace engine {

class Animator;

class AnimatorSystem : public Subsystem {
  public:
    void Add(Animator& a);
    void Remove(Animator& a);
    size_t count() const;

    // Ticks every animator by `dt` (scaled) or by the frame's unscaled time, per its updateMode.
    void Animate(float dt) override;

  private:
    std::vector<Ref<Animator>> animators_;
    bool ticking_ = false;
    bool holes_ = false;
};

}  // namespace engine
