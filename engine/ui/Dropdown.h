// Dropdown: a Selectable showing the chosen option in captionText; a click opens a list of every option below
// it (above it when there is no room below). Picking an option sets `value`, runs onValueChanged (bindings
// get the new index unless they carry a fixed argument) and closes the list; a press anywhere else closes it
// too.
//
// The list is built at run time on top of every scene canvas (an overrideSorting canvas) and styled plainly:
// light rows, the chosen one marked, dark text the caption's size.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/MethodBinding.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace engine {

class Text;

struct OptionData {
    std::string text;
    void Reflect(Reflector& r) { r("text", text); }
};

class Dropdown : public Selectable {
    BT_OBJECT(Dropdown, Selectable)
public:
    std::vector<OptionData> options;
    Ref<Text> captionText;
    std::vector<MethodBinding> onValueChanged;
    Event<int> valueChanged;

    int value() const { return value_; }
    // Clamped to the options; runs onValueChanged when the value changed.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    // Shows the current option in captionText.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The row objects of the open list, in option order (empty when closed).
    const std::vector<Ref<GameObject>>& items() const { return items_; }

    void OnPointerClick(const PointerEventData& e) override;
    void Reflect(Reflector& r) override;
    void Start() override;
    void OnDisable() override;

private:
    void Set(int v, bool notify);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
    std::vector<Ref<GameObject>> items_;
};

}  // namespace engine
