/*
 * Turns the current state of the object's animator into the alpha of its image, once a frame.
 * Start finds both components, and LateUpdate does nothing unless both are there. Only alpha is
 * written, so the overlay keeps its colour.
 */
#include "frontend/screens/OverlayFade.h"

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace game {

void OverlayFade::Start() {
    animator_ = gameObject().GetComponent<engine::Animator>();
    image_ = gameObject().GetComponent<engine::Image>();
    if (image_) image_->raycastTarget = false;
}

void OverlayFade::LateUpdate() {
    static const int kClear = engine::Animator::StringToHash("Clear");
    static const int kBlack = engine::Animator::StringToHash("Black");
    static const int kToBlack = engine::Animator::StringToHash("ToBlack");
    static const int kToClear = engine::Animator::StringToHash("ToClear");
    if (!animator_ || !image_) return;
    engine::Image* image = image_.get();
    const engine::AnimatorStateInfo state = animator_->GetCurrentAnimatorStateInfo(0);
    // The time can run past 1 once a state has played through; clamped, 1.3 leaves ToBlack at
    // alpha 1 and ToClear at 0.
    const float t = engine::Mathf::Clamp01(state.normalizedTime);
    float alpha = image->color.a;
    if (state.shortNameHash == kClear) alpha = 0;
    else if (state.shortNameHash == kBlack) alpha = 1;
    else if (state.shortNameHash == kToBlack) alpha = t;
    else if (state.shortNameHash == kToClear) alpha = 1 - t;
    image->color.a = alpha;
}

}  // namespace game
