// CanvasGroup: settings for a whole subtree. Its alpha multiplies into every graphic below it; with
// interactable off the Selectables below it act (and look) disabled; with blocksRaycasts off the graphics
// below it catch no pointer events, so presses fall through to whatever lies underneath. Groups nest: alphas
// multiply, and any group above that turns a flag off turns it off.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Behaviour {
    BT_OBJECT(CanvasGroup, Behaviour)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // False when an enabled group on `t` or above it has interactable off.
    static bool AllowsInteraction(const Transform& t);

    void Reflect(Reflector& r) override;
};

}  // namespace engine
