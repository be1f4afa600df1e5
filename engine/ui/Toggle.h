// Toggle: a Selectable with an on/off state. A click flips it (unless its group forbids switching the last
// one off); its `graphic` (the checkmark) shows while it is on. onValueChanged bindings get the new state as
// their argument unless they carry a fixed one.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/MethodBinding.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
    BT_OBJECT(Toggle, Selectable)
public:
    Ref<Graphic> graphic;
    std::vector<MethodBinding> onValueChanged;
    Event<bool> valueChanged;

    bool isOn() const { return isOn_; }
    // Changes the state and, when it changed, runs onValueChanged (and tells the group).
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(const PointerEventData& e) override;
    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic(bool instant);

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
