/*
 * Tracks the enabled toggles that name this group and, when one turns on, switches the others off
 * through SetIsOn so their listeners run.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::RegisterToggle(Toggle& t) {
    for (auto& r : toggles_)
        if (r.get() == &t) return;
    toggles_.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    // Also sweeps out entries whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

// The new toggle must already be on and registered; otherwise the earlier one would count as the
// last and refuse to switch off.
void ToggleGroup::NotifyToggleOn(Toggle& on) {
    const auto toggles = toggles_;  // turning one off runs its bindings, which may change the group
    for (auto& r : toggles)
        if (Toggle* t = r.get(); t && t != &on && t->isOn()) t->SetIsOn(false);
}

void ToggleGroup::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("allowSwitchOff", allowSwitchOff);
}

}  // namespace engine
