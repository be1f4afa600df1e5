#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

bool ParseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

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
           "  --check-content      load every scene and prefab, report every problem, exit 1 if any\n"
           "  --help               show this text\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--frames") {
            long long n;
            if (!value(v)) return false;
            if (!ParseInt(v, 0, 100000000, n)) return error = "--frames needs a whole number >= 0, got '" + v + "'", false;
            o.frames = static_cast<int>(n);
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!ParseFloat(v, o.seconds) || o.seconds < 0)
                return error = "--seconds needs a number >= 0, got '" + v + "'", false;
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return false;
            if (!ParseInt(v, 0, 4294967295LL, n)) return error = "--seed needs a whole number 0..4294967295, got '" + v + "'", false;
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return false;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--dump") {
            if (!value(o.dumpFile)) return false;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return false;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace engine
