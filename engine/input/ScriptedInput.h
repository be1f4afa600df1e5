// ScriptedInput: timed input events replayed for demos, benchmarks and tests (`brawltown --input FILE`).
//
// The file is a JSON array of events, each with a time "t" (seconds of unscaled game time since the engine
// started, 0 or more) and exactly one of:
//   {"t": 1.5, "key": "Space", "down": true}          a key goes down or up (KeyCode or input-settings name)
//   {"t": 2, "axis": "Horizontal", "value": 1}         a named axis is held at value (-1..1); 0 hands it back
//   {"t": 3, "pointer": [640, 360], "phase": "down"}   the pointer (mouse button 0 = touch 0) goes "down",
//                                                      "move"s or goes "up" at [x, y]
//   {"t": 4, "press": "/Canvas/HUD/Punch"}             a click on the UI object at that path
// Pointer positions are pixels of a 1280x720 screen with the origin at the top left (as in a screenshot);
// they are scaled to the actual screen and turned into Input's bottom-left coordinates when they are applied.
//
// Replay is frame-exact and repeatable: an event at time t is applied in the input poll of the first frame
// whose unscaled game time has reached t; events of one time keep their file order. A click goes through the
// press handler that the UI module installs; with none installed, or no active object at the path, or a
// handler that finds nothing to click, the event logs a warning and the replay goes on.
//
// A malformed file is rejected as a whole with one line per problem, each naming the event by its index in
// the array (counting from 0) and saying what is wrong, for example
//   demo.json: event [2]: "key": no key named "Spce"
#pragma once

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class ScriptedInput {
  public:
    struct Event {
        enum class Kind { Key, Axis, Pointer, Press };
        enum class Phase { Down, Move, Up };
        double t = 0;
        Kind kind = Kind::Key;
        int index = 0;  // position in the file
        KeyCode key = KeyCode::None;
        bool down = false;
        std::string name;  // axis name or object path
        float value = 0;
        Vector2 pointer;  // 1280x720, top-left origin
        Phase phase = Phase::Down;
    };

    // Parses `text`; `source` names it in messages. On failure `error` holds every problem, one per line.
    static bool Parse(std::string_view text, const std::string& source, ScriptedInput& out,
                      std::string& error);
    static bool Load(const std::string& path, ScriptedInput& out, std::string& error);

    // In replay order (by time; file order within one time).
    const std::vector<Event>& events() const { return events_; }

    // The click hook for "press" events: performs a click on `target` and returns false when it has nothing
    // there to click. Process-wide; the UI module sets it once at registration.
    using PressHandler = std::function<bool(GameObject& target)>;
    static void SetPressHandler(PressHandler handler);
    static const PressHandler& pressHandler();

  private:
    std::vector<Event> events_;
};

// Loads the script at `path` and starts replaying it in the running engine (from the engine's start: events
// whose time has passed are applied in the next poll). Axis names are checked against the engine's axes.
// False, with every problem in `error`, for a missing or malformed file or when no engine is running; the
// game should then not start.
bool LoadScriptedInput(const std::string& path, std::string& error);

}  // namespace engine
