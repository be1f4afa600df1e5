/*
 * Each tap draws a template, a drop point and a rotation and creates one box; no record of the box
 * is kept, so boxes pile up until something else removes them.
 */
#include "gameplay/effects/BoxEmitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "gameplay/effects/Tap.h"

namespace game {

void BoxEmitter::Update() {
    if (TappedThis(gameObject())) Emit();
}

void BoxEmitter::Emit() {
    if (boxes.empty()) return;
    // If the entry drawn is empty, this tap drops nothing.
    const auto& tpl = boxes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(boxes.size())))];
    if (!tpl) return;
    // Without an `emitter` the box drops around this object itself.
    const engine::Vector3 drop = emitter ? emitter->position() : transform().position();
    // A drop point of (10, 5, 10) with draws of -4 and 3 gives (6, 5, 13); the height is
    // unchanged.
    const engine::Vector3 offset(static_cast<float>(engine::Random::Range(-4, 4)), 0,
                                 static_cast<float>(engine::Random::Range(-4, 4)));
    const engine::Quaternion rotation = engine::Quaternion::Euler(static_cast<float>(engine::Random::Range(0, 360)),
                                                                  static_cast<float>(engine::Random::Range(0, 360)),
                                                                  static_cast<float>(engine::Random::Range(0, 360)));
    engine::Instantiate(*tpl, drop + offset, rotation);
}

void BoxEmitter::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("boxes", boxes);
    r("emitter", emitter);
}

}  // namespace game
