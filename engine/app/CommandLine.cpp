/*
 * Turns the argument list into AppOptions, or into one message about the first argument that
 * cannot be used. A single table ties each flag to the kind of value it takes, its range and a
 * small function that stores the result. The parser walks the arguments left to right, looks each
 * up in the table, reads and checks its value, and only then applies it. A repeated flag therefore
 * overwrites its earlier value, and flags before a failing one stay applied in the options.
 */
#include "engine/app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Numbers are read one way for every flag: plain decimal text, nothing before or after it (no spaces, signs
// other than '-', hex or "inf"), within the flag's range.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    // from_chars stops at the first character it cannot use, so "12abc" reads as 12 with p at the
    // "a"; comparing p with the end refuses it. out may already hold a number when false is
    // returned, so it counts only on true.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

bool ParseFloat(const std::string& s, double lo, double hi, float& out) {
    double d = 0;
    // from_chars accepts "inf" and "nan" as numbers, and nan would pass both range comparisons, so
    // isfinite is checked as well. The range is compared before narrowing to float.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || !std::isfinite(d) || d < lo || d > hi)
        return false;
    out = static_cast<float>(d);
    return true;
}

enum class Kind { Switch, Int, Float, Text };

// A flag's value once read: the number for Int and Float flags, the text for Text flags.
struct Value {
    long long whole = 0;
    float number = 0;
    // Points into the argument list, so it is valid only while that list is; apply copies the
    // string.
    const std::string* text = nullptr;
};

struct Flag {
    const char* name;
    Kind kind;
    const char* expected;  // for value errors: "--frames needs <expected>"
    // Inclusive bounds for Int and Float, unused for the other kinds. A double holds 4294967295
    // exactly, so the cast back to long long for Int loses nothing.
    double lo, hi;
    void (*apply)(AppOptions&, const Value&);
};

}  // namespace

std::string Usage() {
    return "usage: brawltown [options]\n"
           "  --headless           run without a window or sound, at a fixed 1/60 s frame\n"
           "  --frames N           stop after N frames\n"
           "  --seconds T          stop after T seconds of game time\n"
           "  --seed N             seed the game's random numbers\n"
           "  --data-dir DIR       where preferences and saves live (default $XDG_DATA_HOME/brawltown)\n"
           "  --content DIR        the content folder (default: the game's content/)\n"
           "  --scene NAME         start in scene NAME instead of build index 0\n"
           "  --input FILE         replay scripted input (JSON array of timed events)\n"
           "  --screenshot FILE    render offscreen and write the last frame as PNG (use with --frames)\n"
           "  --dump FILE          write the scene, preferences and objects as JSON at exit\n"
           "  --check-content      load all content (scenes, prefabs, controllers, clips, texts), report every problem,\n"
           "                       exit 1 if any\n"
           "  --help               show this text\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
    // One table for every flag, so each kind of value is read and checked the same way.
    static const Flag kFlags[] = {
        {"--headless", Kind::Switch, "", 0, 0, [](AppOptions& o, const Value&) { o.headless = true; }},
        {"--help", Kind::Switch, "", 0, 0, [](AppOptions& o, const Value&) { o.help = true; }},
        {"-h", Kind::Switch, "", 0, 0, [](AppOptions& o, const Value&) { o.help = true; }},
        {"--check-content", Kind::Switch, "", 0, 0, [](AppOptions& o, const Value&) { o.checkContent = true; }},
        {"--frames", Kind::Int, "a whole number >= 0", 0, 100000000,
         [](AppOptions& o, const Value& v) { o.frames = static_cast<int>(v.whole); }},
        {"--seconds", Kind::Float, "a number >= 0", 0, 1e9,
         [](AppOptions& o, const Value& v) { o.seconds = v.number; }},
        {"--seed", Kind::Int, "a whole number 0..4294967295", 0, 4294967295.0,
         [](AppOptions& o, const Value& v) { o.seed = static_cast<uint32_t>(v.whole); }},
        {"--data-dir", Kind::Text, "a folder", 0, 0, [](AppOptions& o, const Value& v) { o.dataDir = *v.text; }},
        {"--content", Kind::Text, "a folder", 0, 0, [](AppOptions& o, const Value& v) { o.contentDir = *v.text; }},
        {"--scene", Kind::Text, "a scene name", 0, 0, [](AppOptions& o, const Value& v) { o.scene = *v.text; }},
        {"--dump", Kind::Text, "a file name", 0, 0, [](AppOptions& o, const Value& v) { o.dumpFile = *v.text; }},
        {"--input", Kind::Text, "a file name", 0, 0, [](AppOptions& o, const Value& v) { o.inputFile = *v.text; }},
        {"--screenshot", Kind::Text, "a file name", 0, 0,
         [](AppOptions& o, const Value& v) { o.screenshotFile = *v.text; }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Flag* flag = nullptr;
        for (const Flag& f : kFlags)
            if (a == f.name) flag = &f;
        if (!flag) {
            error = "unknown option '" + a + "'";
            return false;
        }
        Value value;
        if (flag->kind != Kind::Switch) {
            // A following argument that starts with "--" counts as the next flag, so "--scene
            // --headless" reports a missing value. A single dash passes: "--frames -5" reaches
            // ParseInt, fails its range check and is reported as "needs a whole number >= 0, got
            // '-5'".
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = fmt::format("{} needs a value ({})", flag->name, flag->expected);
                return false;
            }
            const std::string& v = args[++i];
            value.text = &v;
            // An empty value is refused for Text flags too, which have no other check.
            bool ok = !v.empty();
            if (ok && flag->kind == Kind::Int)
                ok = ParseInt(v, static_cast<long long>(flag->lo), static_cast<long long>(flag->hi), value.whole);
            if (ok && flag->kind == Kind::Float) ok = ParseFloat(v, flag->lo, flag->hi, value.number);
            if (!ok) {
                error = fmt::format("{} needs {}, got '{}'", flag->name, flag->expected, v);
                return false;
            }
        }
        flag->apply(o, value);
    }
    return true;
}

}  // namespace engine
