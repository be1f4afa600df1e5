/*
 * Adds an on/off state to Selectable and keeps it in step with a group. Clicks and both setters go
 * through Set, which applies the group's rule, fades the graphic, has the group switch the others
 * off and then runs the listeners. Membership follows enabling, disabling and SetGroup.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace engine {

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* g = graphic.get())
        g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0 : colors.fadeDuration, true);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // The last toggle of a group that does not allow switching off stays on.
    if (!on && g && !g->allowSwitchOff && isActiveAndEnabled() && g->ActiveToggles().size() == 1) return;
    // Stored before the group is told: the group then counts two toggles on, so the earlier one is
    // not held back as the last.
    isOn_ = on;
    ShowGraphic(false);
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(*this);
    // Skips only this toggle's listeners; others the group switched off have already run theirs.
    if (!notify) return;
    // A binding may destroy this toggle or edit its list, hence the copy and the check before
    // valueChanged.
    Ref<Toggle> alive(this);
    const std::vector<MethodBinding> calls = onValueChanged;
    for (const MethodBinding& b : calls) b.Call(Arg{on});
    if (alive) valueChanged.Raise(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_ = g;
    // A disabled toggle only remembers its group; OnEnable registers it.
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(*this);
        if (isOn_) g->NotifyToggleOn(*this);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(*this);
        // If several toggles of a group start switched on, the last one enabled stays on.
        if (isOn_) g->NotifyToggleOn(*this);
    }
    ShowGraphic(true);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void Toggle::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("isOn", isOn_);
    r("graphic", graphic);
    r("group", group_);
    r("onValueChanged", onValueChanged);
}

}  // namespace engine
