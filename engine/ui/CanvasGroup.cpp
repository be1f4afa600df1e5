/*
 * Decides whether an object accepts input by climbing from it to the root, where one enabled group
 * with interactable off is enough to refuse.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent())
        for (CanvasGroup* g : p->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

void CanvasGroup::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("alpha", alpha);
    r("interactable", interactable);
    r("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
