// ButtonActionTable: how a screen or HUD component handles its buttons. Every button of the screen binds one
// method of the component in content, passing its action name ("Punch", "PauseHome"); the component maps each
// action name to a small handler in one table, instead of comparing names in a chain:
//
//     // in the header
//     void ButtonActions(std::string Button);        // what content binds
//     static const engine::ButtonActionTable<UiManager>& Actions();
//
//     // in the .cpp
//     const engine::ButtonActionTable<UiManager>& UiManager::Actions() {
//         static const engine::ButtonActionTable<UiManager> table{
//             {"Punch", &UiManager::OnPunch},
//             {"PauseHome", &UiManager::OnPauseHome},
//         };
//         return table;
//     }
//     void UiManager::ButtonActions(std::string Button) { Actions().Run(*this, Button); }
//     void UiManager::RegisterMethods(engine::MethodTable& m) {
//         Actions().Register(m, "ButtonActions", &UiManager::ButtonActions);
//     }
//
// Register links the method to the table's names, so a binding in content that passes an action no handler
// takes is a content problem (--check-content names the file, the button's object and the action) and a
// warning when a game loads it. At run time an unknown action logs a warning and does nothing. An action
// whose feature is not built yet still gets a handler (one that says so), so that every bound name is visible
// here.
//
// The table is immutable and shared by every instance of the component (make it a function-local static).
#pragma once

#include "engine/core/Debug.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class C>
class ButtonActionTable final : public ActionNames {
  public:
    using Handler = void (C::*)();
    struct Entry {
        const char* action;
        Handler handler;
    };

    ButtonActionTable(std::initializer_list<Entry> entries) : entries_(entries) {
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& a, const Entry& b) { return std::string_view(a.action) < b.action; });
        for (size_t i = 1; i < entries_.size(); ++i)
            if (std::string_view(entries_[i - 1].action) == entries_[i].action)
                Debug::LogError("{}: the action \"{}\" has two handlers", C::StaticType().name,
                                entries_[i].action);
    }

    bool Has(std::string_view action) const override { return Find(action) != nullptr; }
    std::string List() const override {
        std::string out;
        for (const Entry& e : entries_) out += (out.empty() ? "" : ", ") + std::string(e.action);
        return out;
    }

    // Runs the handler of `action` on `self`. False, with a warning naming the component, when there is none.
    bool Run(C& self, std::string_view action) const {
        const Entry* e = Find(action);
        if (!e) {
            Debug::LogWarning("{} on '{}' has no handler for the button action \"{}\"; nothing done",
                              C::StaticType().name, self.name(), action);
            return false;
        }
        (self.*(e->handler))();
        return true;
    }

    // Registers `dispatch` (the method the buttons bind) under `method` and links it to these action names.
    void Register(MethodTable& m, const std::string& method, void (C::*dispatch)(std::string)) const {
        m.Add(method, dispatch);
        m.SetActionNames(method, *this);
    }

  private:
    const Entry* Find(std::string_view action) const {
        auto it = std::lower_bound(
            entries_.begin(), entries_.end(), action,
            [](const Entry& e, std::string_view a) { return std::string_view(e.action) < a; });
        return it != entries_.end() && std::string_view(it->action) == action ? &*it : nullptr;
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
