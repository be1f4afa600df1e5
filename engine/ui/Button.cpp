#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    // A handler may change the list (or destroy this object at the end of the frame): call a copy.
    const std::vector<MethodBinding> calls = onClick;
    Ref<Button> alive(this);
    for (const MethodBinding& b : calls) b.Call();
    if (alive) clicked.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Press();
}

void Button::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("onClick", onClick);
}

}  // namespace engine
