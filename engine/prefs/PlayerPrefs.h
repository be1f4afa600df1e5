// PlayerPrefs: the persistent key-value store (ints, floats, strings).
//
// Values live in memory, so scripts may poll them every frame. The store is written to
// <persistentDataPath>/prefs.json on Save(), on every scene load, on pause and quit, and at most once a second
// while dirty; a write goes to a temporary file that is flushed and renamed over the old one, so an interrupted
// write never loses what was saved before; a temporary file left by a killed write is removed at the next Load.
//
// Only values the file can hold are kept: SetFloat of NaN or infinity is refused (the key keeps its value), and
// on load an integer outside the int range, a float outside the float range or a value of another kind costs
// only that key (with a warning), never the rest of the file.
//
// A missing file is an empty store. A file that is not JSON (or not an object) is moved aside to
// prefs.json.corrupt (.corrupt.2, .corrupt.3, ... when that name is taken: an earlier one is never
// overwritten) and the game starts empty. A file that exists but cannot be read, or a corrupt one that cannot
// be moved aside, is left exactly as it is: the game starts empty and saves are refused for the session, so the
// old file is never replaced by defaults. Every failure is logged once with its reason and kept in lastError().
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PlayerPrefs {
public:
    using Value = std::variant<int, float, std::string>;
    // Keys compare with string views, so polling a key every frame builds no temporary string.
    using Store = std::map<std::string, Value, std::less<>>;

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, const std::string& defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, const std::string& value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes now if anything changed; false when the write failed (the store stays dirty and is retried) or
    // when saves are refused because the file on disk could not be read or kept aside.
    static bool Save();
    // Why the last Save or Load went wrong; empty after a clean save.
    static const std::string& lastError();

    // Loads the store from <persistentDataPath>/prefs.json, replacing what is in memory. Called at start-up.
    static void Load();
    // The path of the backing file.
    static std::string FilePath();
    static const Store& All();
    static bool dirty();
    // Hooks the store into the engine's frame (autosave, scene loads, pause, quit).
    static void Install();
};

}  // namespace engine
