/*
 * Reads a JSON script of timed input events, checks it and hands it to the running InputSystem.
 * LoadScriptedInput calls Load, which reads the file and passes the text to Parse; the axis names
 * are checked last, because only the engine knows them. Each stage reports through the error
 * string and gives its result away only when it has succeeded, so a bad script never reaches the
 * input system. The press handler is separate, process-wide state.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Engine.h"
#include "engine/core/FileText.h"
#include "engine/data/ContentFile.h"
#include "engine/input/InputSystem.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using json = nlohmann::json;

// The handler lives in a function-local static, so it is constructed on first use and can be set
// even while other files' globals are being initialised. It is an empty function until
// SetPressHandler is called.
ScriptedInput::PressHandler& PressSlot() {
    static ScriptedInput::PressHandler handler;
    return handler;
}

// The type is tested first because get<double>() throws on a value that is not a number.
bool FiniteNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

}  // namespace

void ScriptedInput::SetPressHandler(PressHandler handler) { PressSlot() = std::move(handler); }
// Returns a reference to the shared slot, so a later SetPressHandler changes what an earlier
// caller's reference sees.
const ScriptedInput::PressHandler& ScriptedInput::pressHandler() { return PressSlot(); }

// Checks every event before giving up, so one run reports all problems. Text that is not JSON, or
// not an array, ends the parse at once with a single message. `out` is assigned only at the very
// end and keeps its old events on failure.
bool ScriptedInput::Parse(std::string_view text, const std::string& source, ScriptedInput& out,
                          std::string& error) {
    json doc;
    ContentFile::JsonError bad;
    if (!ContentFile::ParseJson(text, doc, bad)) {
        error = fmt::format("{}: not valid JSON: {}", source, bad.Describe(text));
        return false;
    }
    if (!doc.is_array()) {
        error = fmt::format(
            "{}: expected a JSON array of timed events, like [{{\"t\": 1.5, \"key\": \"Space\", "
            "\"down\": true}}]",
            source);
        return false;
    }
    std::vector<std::string> problems;
    std::vector<Event> events;
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& j = doc[i];
        // The problem count at the start of the event; if it has not grown by the end, the event
        // is good and is kept.
        size_t before = problems.size();
        auto fail = [&](const std::string& what) {
            problems.push_back(fmt::format("{}: event [{}]: {}", source, i, what));
        };
        if (!j.is_object()) {
            fail(fmt::format("expected an object, got {}", j.dump()));
            continue;
        }
        Event e;
        e.index = static_cast<int>(i);
        // Each lookup is guarded by contains(), because operator[] on a const json object is
        // undefined for a missing key.
        if (!j.contains("t"))
            fail("\"t\" (the time in seconds) is missing");
        else if (!FiniteNumber(j["t"]) || j["t"].get<double>() < 0)
            fail(fmt::format("\"t\" must be a number of seconds, 0 or more; got {}", j["t"].dump()));
        else
            e.t = j["t"].get<double>();

        // The order must match Event::Kind, since the index is cast to it: "pointer" is at index
        // 2, which is Kind::Pointer.
        const char* kinds[] = {"key", "axis", "pointer", "press"};
        int found = 0;
        for (int k = 0; k < 4; ++k)
            if (j.contains(kinds[k])) {
                ++found;
                e.kind = static_cast<Event::Kind>(k);
            }
        // With two kinds present, e.kind holds just the later one, so the event is dropped here
        // before its fields are checked against the wrong kind.
        if (found != 1) {
            fail(found == 0 ? "says nothing to do: it needs one of \"key\", \"axis\", \"pointer\", \"press\""
                            : "has more than one of \"key\", \"axis\", \"pointer\", \"press\"");
            continue;
        }
        // Also indexed by Event::Kind, so a new kind needs an entry here, in `kinds` and in the
        // switch below.
        static const std::vector<std::string> allowed[] = {
            {"t", "key", "down"}, {"t", "axis", "value"}, {"t", "pointer", "phase"}, {"t", "press"}};
        const auto& ok = allowed[static_cast<int>(e.kind)];
        // Catches misspelled fields. {"t": 1, "key": "Space", "donw": true} yields two lines: the
        // unknown key "donw" here, and the missing "down" in the switch.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(ok.begin(), ok.end(), it.key()) == ok.end())
                fail(fmt::format("unknown key \"{}\" for a {} event", it.key(),
                                 kinds[static_cast<int>(e.kind)]));

        switch (e.kind) {
            case Event::Kind::Key: {
                const json& k = j["key"];
                // ParseKeyCode accepts the mouse buttons, but they are refused here; button 0 is
                // scripted through "pointer" events. The comparison depends on Mouse0 to Mouse2
                // staying at the end of the key list.
                if (!k.is_string() || !ParseKeyCode(k.get<std::string>(), e.key) || e.key >= KeyCode::Mouse0)
                    fail(fmt::format("\"key\": no key named {}", k.dump()));
                if (!j.contains("down"))
                    fail("\"down\" (true or false) is missing");
                else if (!j["down"].is_boolean())
                    fail(fmt::format("\"down\" must be true or false; got {}", j["down"].dump()));
                else
                    e.down = j["down"].get<bool>();
                break;
            }
            case Event::Kind::Axis: {
                const json& a = j["axis"];
                if (!a.is_string() || a.get<std::string>().empty())
                    fail(fmt::format("\"axis\" must be an axis name; got {}", a.dump()));
                else
                    e.name = a.get<std::string>();
                if (!j.contains("value"))
                    fail("\"value\" (-1 to 1) is missing");
                else if (!FiniteNumber(j["value"]) || std::fabs(j["value"].get<double>()) > 1)
                    fail(fmt::format("\"value\" must be a number from -1 to 1; got {}", j["value"].dump()));
                else
                    e.value = j["value"].get<float>();
                break;
            }
            case Event::Kind::Pointer: {
                const json& p = j["pointer"];
                if (!p.is_array() || p.size() != 2 || !FiniteNumber(p[0]) || !FiniteNumber(p[1]))
                    fail(fmt::format("\"pointer\" must be [x, y] in pixels of a 1280x720 screen; got {}",
                                     p.dump()));
                else if (p[0].get<double>() < 0 || p[0].get<double>() > 1280 || p[1].get<double>() < 0 ||
                         p[1].get<double>() > 720)
                    fail(fmt::format("\"pointer\" {} is off the 1280x720 screen", p.dump()));
                else
                    e.pointer = {p[0].get<float>(), p[1].get<float>()};
                // A null `ph` means the field is absent, which lets the last branch tell a missing
                // phase from one with a wrong type or word.
                const json* ph = j.contains("phase") ? &j["phase"] : nullptr;
                std::string phase = ph && ph->is_string() ? ph->get<std::string>() : "";
                if (phase == "down")
                    e.phase = Event::Phase::Down;
                else if (phase == "move")
                    e.phase = Event::Phase::Move;
                else if (phase == "up")
                    e.phase = Event::Phase::Up;
                else
                    fail(
                        ph ? fmt::format("\"phase\" must be \"down\", \"move\" or \"up\"; got {}", ph->dump())
                           : std::string("\"phase\" (\"down\", \"move\" or \"up\") is missing"));
                break;
            }
            case Event::Kind::Press: {
                const json& p = j["press"];
                if (!p.is_string() || p.get<std::string>().empty())
                    fail(fmt::format(
                        "\"press\" must be the path of an object, like \"/Canvas/HUD/Punch\"; got {}",
                        p.dump()));
                else
                    e.name = p.get<std::string>();
                break;
            }
        }
        // `e` is moved from here, so nothing may read it after this line.
        if (problems.size() == before) events.push_back(std::move(e));
    }
    if (!problems.empty()) {
        error.clear();
        for (auto& p : problems) error += (error.empty() ? "" : "\n") + p;
        return false;
    }
    // The sort must be stable to keep file order within one time. Events at t = 2, 1, 2 end up
    // with index 1, 0, 2; index still names the place in the file.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.t < b.t; });
    out.events_ = std::move(events);
    return true;
}

bool ScriptedInput::Load(const std::string& path, ScriptedInput& out, std::string& error) {
    std::string text, why;
    switch (ReadFileText(path, text, why)) {
        case FileTextStatus::Ok:
            return Parse(text, path, out, error);
        case FileTextStatus::Missing:
            error = fmt::format("{}: the input script cannot be read: there is no such file", path);
            return false;
        // Any status other than Ok and Missing carries its reason in `why`.
        default:
            error = fmt::format("{}: the input script cannot be read: {}", path, why);
            return false;
    }
}

// The engine is looked up before the file is read, because without an InputSystem there is nothing
// to check axes against or to play the script.
bool LoadScriptedInput(const std::string& path, std::string& error) {
    InputSystem* input = InputSystem::Current();
    if (!input) {
        error =
            fmt::format("{}: scripted input needs a running engine; load it after the engine is made", path);
        return false;
    }
    ScriptedInput script;
    if (!ScriptedInput::Load(path, script, error)) return false;
    // Gathers all unknown axes before failing, like Parse. The events are already sorted, so these
    // lines come in replay order, not file order.
    std::string unknown;
    for (const auto& e : script.events())
        if (e.kind == ScriptedInput::Event::Kind::Axis && !input->HasAxis(e.name))
            unknown += fmt::format("{}{}: event [{}]: \"axis\": no axis named \"{}\" in the input settings",
                                   unknown.empty() ? "" : "\n", path, e.index, e.name);
    if (!unknown.empty()) {
        error = unknown;
        return false;
    }
    // The last step, after every check, so a failed load leaves the input system's current script
    // as it was.
    input->SetScript(std::move(script));
    return true;
}

}  // namespace engine
