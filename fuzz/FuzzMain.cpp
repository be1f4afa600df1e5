// The standalone fuzzing driver: mutates seed inputs (the game's own content, or built-in samples) with a
// seeded random generator and runs one target on each, so a pass is repeatable from its seed.
//
//   fuzz_brawltown TARGET [--runs N] [--seed S] [--max-seed-bytes B] [--artifacts DIR]
//   fuzz_brawltown TARGET FILE...        replay saved inputs (a crash file, say)
//   fuzz_brawltown --list
//
// Every seed is run unchanged first, then N mutated inputs. When a run crashes, aborts or trips a sanitizer,
// the input that did it is written to DIR/crash-TARGET-<run>.bin (default: the current folder) before the
// process dies, and the driver's exit status is non-zero.
#include "fuzz/FuzzTargets.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

std::string g_current;  // the input being run, kept for the crash handlers
char g_crashPath[4096];

volatile sig_atomic_t g_saved = 0;

void SaveCurrent() {
    // Only async-signal-safe calls: this also runs from a signal handler (after the terminate handler, too).
    if (g_saved) return;
    g_saved = 1;
    int fd = ::open(g_crashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    ssize_t ignored = ::write(fd, g_current.data(), g_current.size());
    (void)ignored;
    ::close(fd);
    const char msg[] = "fuzz: the input that failed is in ";
    ignored = ::write(2, msg, sizeof msg - 1);
    ignored = ::write(2, g_crashPath, std::strlen(g_crashPath));
    ignored = ::write(2, "\n", 1);
}

void OnSignal(int sig) {
    SaveCurrent();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Seeds(const fuzz::Target& t, size_t maxBytes) {
    std::vector<std::string> seeds = t.builtinSeeds;
    fs::path content = fs::path(BT_SOURCE_DIR) / "content";
    for (const std::string& rel : t.contentSeeds) {
        std::vector<fs::path> files;
        fs::path p = content / rel;
        if (fs::is_regular_file(p)) files.push_back(p);
        if (fs::is_directory(p))
            for (const auto& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files)
            if (fs::file_size(f) <= maxBytes) seeds.push_back(ReadAll(f));
    }
    if (seeds.empty()) seeds.push_back("{}");
    return seeds;
}

// Fragments that broke JSON readers before: structure, extreme numbers, escapes, NUL bytes.
const char* const kTokens[] = {
    "[", "]", "{", "}", "\"", ",", ":", "null", "true", "-", "0", "1e999", "-1e999", "1e300", "99999999999",
    "18446744073709551616", "-0", "1.5", "NaN", "\\u0000", "\\ud800", "\"\":", "\xff", "\xc3\x28",
};

class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}

    std::string Mutate(const std::vector<std::string>& seeds) {
        std::string s = seeds[Below(seeds.size())];
        int steps = 1 + static_cast<int>(Below(4));
        for (int i = 0; i < steps; ++i) Step(s, seeds);
        return s;
    }

private:
    size_t Below(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }
    size_t Pos(const std::string& s) { return Below(s.size() + 1); }

    void Step(std::string& s, const std::vector<std::string>& seeds) {
        switch (Below(9)) {
            case 0:  // flip a bit
                if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1 << Below(8));
                break;
            case 1:  // any byte
                if (!s.empty()) s[Below(s.size())] = static_cast<char>(Below(256));
                break;
            case 2: {  // a token
                size_t k = Below(std::size(kTokens) + 1);  // one past the list: a NUL byte
                std::string tok = k == std::size(kTokens) ? std::string(1, '\0') : std::string(kTokens[k]);
                s.insert(Pos(s), tok);
                break;
            }
            case 3: {  // cut a run
                size_t at = Pos(s);
                s.erase(at, Below(std::min<size_t>(s.size() - at, 64) + 1));
                break;
            }
            case 4: {  // repeat a run
                size_t at = Pos(s);
                std::string run = s.substr(at, Below(64) + 1);
                s.insert(Pos(s), run);
                break;
            }
            case 5: {  // swap in part of another seed
                const std::string& other = seeds[Below(seeds.size())];
                size_t from = Pos(other);
                s.insert(Pos(s), other.substr(from, Below(256) + 1));
                break;
            }
            case 6: {  // replace a number with an extreme one
                size_t at = s.find_first_of("0123456789", Pos(s));
                if (at == std::string::npos) break;
                size_t end = s.find_first_not_of("0123456789.eE+-", at);
                static const char* const extremes[] = {"1e999", "-1e309", "99999999999", "-2147483649", "3.5e38",
                                                       "1e-400", "0", "-1", "2147483648", "1e39"};
                s.replace(at, end == std::string::npos ? std::string::npos : end - at,
                          extremes[Below(std::size(extremes))]);
                break;
            }
            case 7: {  // deep nesting
                size_t depth = 1 + Below(400);
                size_t at = Pos(s);
                s.insert(at, std::string(depth, Below(2) ? '[' : '{'));
                break;
            }
            case 8:  // truncate
                s.resize(Pos(s));
                break;
        }
    }

    std::mt19937 rng_;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: fuzz_brawltown TARGET [--runs N] [--seed S] [--max-seed-bytes B] [--artifacts DIR]\n"
                 "       fuzz_brawltown TARGET FILE...\n"
                 "       fuzz_brawltown --list\n");
    return 2;
}

bool Number(const char* text, unsigned long long& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return *text && ec == std::errc() && p == end;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    if (args[0] == "--list") {
        for (const fuzz::Target& t : fuzz::Targets()) std::printf("%-12s %s\n", t.name, t.about);
        return 0;
    }
    const fuzz::Target* target = fuzz::FindTarget(args[0]);
    if (!target) {
        std::fprintf(stderr, "fuzz_brawltown: no target named '%s' (see --list)\n", args[0].c_str());
        return 2;
    }
    unsigned long long runs = 1000, seed = 1, maxSeedBytes = 1 << 20;
    std::string artifacts = ".";
    std::vector<std::string> replay;
    for (size_t i = 1; i < args.size(); ++i) {
        auto value = [&](unsigned long long& out) {
            return i + 1 < args.size() && Number(args[++i].c_str(), out);
        };
        if (args[i] == "--runs") {
            if (!value(runs)) return Usage();
        } else if (args[i] == "--seed") {
            if (!value(seed)) return Usage();
        } else if (args[i] == "--max-seed-bytes") {
            if (!value(maxSeedBytes)) return Usage();
        } else if (args[i] == "--artifacts") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return Usage();
            artifacts = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage();
        } else {
            replay.push_back(args[i]);
        }
    }

    fuzz::Initialize();
    std::set_terminate([] {
        SaveCurrent();
        std::fprintf(stderr, "fuzz: an exception escaped the loader\n");
        std::abort();
    });
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SaveCurrent);
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, OnSignal);

    auto runOne = [&](std::string input, unsigned long long n) {
        std::snprintf(g_crashPath, sizeof g_crashPath, "%s/crash-%s-%llu.bin", artifacts.c_str(), target->name, n);
        g_current = std::move(input);
        target->run(reinterpret_cast<const uint8_t*>(g_current.data()), g_current.size());
    };

    if (!replay.empty()) {
        for (size_t i = 0; i < replay.size(); ++i) runOne(ReadAll(replay[i]), i);
        std::printf("fuzz %s: replayed %zu input(s), no fault\n", target->name, replay.size());
        return 0;
    }
    std::vector<std::string> seeds = Seeds(*target, maxSeedBytes);
    unsigned long long n = 0;
    for (const std::string& s : seeds) runOne(s, n++);
    Mutator mutator(static_cast<uint32_t>(seed));
    for (unsigned long long i = 0; i < runs; ++i) runOne(mutator.Mutate(seeds), n++);
    std::printf("fuzz %s: %zu seed(s) and %llu mutated input(s), seed %llu, no fault\n", target->name, seeds.size(),
                runs, seed);
    return 0;
}
