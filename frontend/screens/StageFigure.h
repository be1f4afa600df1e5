// StageFigure: turns a character or enemy of the kit into an actor of an illustration (the story's pages, the
// dialogue scene's backdrop and portraits). It switches off the figure's game scripts before any of them
// starts, holds its body still, and freezes it in one pose: the animator state `state` at `at` (a fraction of
// one pass), like a frame of a comic.
//
// Only the animator and the figure's posing stay on, so an actor never reads input, chases, takes hits or writes
// the level's keys. An unknown state leaves the figure in its default pose (the animator warns).
//
// Depends on engine/core, engine/anim, engine/physics and engine/render.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class StageFigure : public engine::Behaviour {
    BT_OBJECT(StageFigure, engine::Behaviour)
public:
    std::string state;
    float at = 0.5f;
    // 0 freezes the pose; other values play the state on at that speed (a loop that keeps moving).
    float speed = 0;

    void Awake() override;
    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace game
