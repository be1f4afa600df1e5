// ToggleGroup: at most one of its toggles is on. Turning one on turns the others off; with allowSwitchOff
// off, clicking the toggle that is on leaves it on (radio buttons).
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
    BT_OBJECT(ToggleGroup, Behaviour)
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The toggles that are on (in registration order).
    std::vector<Toggle*> ActiveToggles() const;

    // --- used by Toggle ---
    void RegisterToggle(Toggle& t);
    void UnregisterToggle(Toggle& t);
    // `t` was turned on: turn the others off.
    void NotifyToggleOn(Toggle& t);

    void Reflect(Reflector& r) override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
