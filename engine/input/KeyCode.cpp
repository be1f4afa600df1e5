/*
 * Turns key names into KeyCode values and back. One macro list expands into both the enum and the
 * name table here, so a key's number is also its index in kNames. ParseKeyCode tries the names,
 * then the aliases, then the digit forms, and writes its result only on success.
 */
#include "engine/input/KeyCode.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

constexpr const char* kNames[] = {
#define BT_KEYCODE_NAME(name) #name,
    BT_KEYCODES(BT_KEYCODE_NAME)
#undef BT_KEYCODE_NAME
};

struct Alias {
    const char* name;
    KeyCode key;
};

// Input-settings spellings that are not simply a KeyCode name in another case.
constexpr Alias kAliases[] = {
    {"enter", KeyCode::Return},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"page up", KeyCode::PageUp},
    {"page down", KeyCode::PageDown},
    {"left shift", KeyCode::LeftShift},
    {"right shift", KeyCode::RightShift},
    {"left ctrl", KeyCode::LeftControl},
    {"right ctrl", KeyCode::RightControl},
    {"left alt", KeyCode::LeftAlt},
    {"right alt", KeyCode::RightAlt},
    {"-", KeyCode::Minus},
    {"=", KeyCode::Equals},
    {",", KeyCode::Comma},
    {".", KeyCode::Period},
    {"/", KeyCode::Slash},
    {";", KeyCode::Semicolon},
    {"'", KeyCode::Quote},
    {"[", KeyCode::LeftBracket},
    {"]", KeyCode::RightBracket},
    {"\\", KeyCode::Backslash},
    {"`", KeyCode::BackQuote},
    {"[+]", KeyCode::KeypadPlus},
    {"[-]", KeyCode::KeypadMinus},
    {"[enter]", KeyCode::KeypadEnter},
    {"mouse 0", KeyCode::Mouse0},
    {"mouse 1", KeyCode::Mouse1},
    {"mouse 2", KeyCode::Mouse2},
};

// The cast to unsigned char matters because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool ParseKeyCode(std::string_view name, KeyCode& out) {
    const std::string lower = Lower(name);
    // Starts at 1 to skip None, so the text "none" is reported as no key.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
        if (Lower(kNames[i]) == lower) return out = static_cast<KeyCode>(i), true;
    for (const Alias& a : kAliases)
        if (lower == a.name) return out = a.key, true;
    // Relies on Alpha0 to Alpha9 being consecutive in the key list: "7" gives Alpha0 + 7, which is
    // Alpha7.
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
        return out = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (lower[0] - '0')), true;
    // The keypad digits must be consecutive too: "[4]" gives Keypad0 + 4, which is Keypad4.
    if (lower.size() == 3 && lower[0] == '[' && lower[2] == ']' && lower[1] >= '0' && lower[1] <= '9')
        return out = static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + (lower[1] - '0')), true;
    return false;
}

const char* KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    // Count and values outside the enum read as "None" instead of indexing past the table.
    return i >= 0 && i < static_cast<int>(KeyCode::Count) ? kNames[i] : "None";
}

}  // namespace engine
