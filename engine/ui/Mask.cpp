/*
 * Adds showMaskGraphic to the fields the base class reflects.
 */
#include "engine/ui/Mask.h"

namespace engine {

void Mask::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("showMaskGraphic", showMaskGraphic);
}

}  // namespace engine
