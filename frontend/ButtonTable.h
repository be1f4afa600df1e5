// ButtonTable: a screen's button handler as data. Each screen lists its button names with the member function
// that handles each, and its one bound handler (`MenuButtonAction`, `ButtonActions`, ...) looks the pressed
// name up here. A name the table does not know logs a warning and does nothing, so a misspelt binding in a
// scene shows up in the log instead of failing silently.
#pragma once

#include "engine/core/Debug.h"

#include <span>
#include <string_view>

namespace game {

template <class Screen>
struct ButtonRow {
    std::string_view name;
    void (Screen::*handler)();
};

// Runs the row named `name`; false (with a warning naming the screen) when there is none.
template <class Screen>
bool RunButton(std::span<const ButtonRow<Screen>> table, Screen& screen, std::string_view name,
               std::string_view screenName) {
    for (const ButtonRow<Screen>& row : table)
        if (row.name == name) {
            (screen.*row.handler)();
            return true;
        }
    engine::Debug::LogWarning("{}::::no button named \"{}\"", screenName, name);
    return false;
}

// Whether `name` is a row of the table (content checks).
template <class Screen>
bool HasButton(std::span<const ButtonRow<Screen>> table, std::string_view name) {
    for (const ButtonRow<Screen>& row : table)
        if (row.name == name) return true;
    return false;
}

}  // namespace game
