// startup_bench: wall time of a whole `brawltown --headless --scene Level1 --frames 1` process, from the
// spawn to its exit (loading the executable and its libraries, reading content, building the scene, the
// first frame and shutting down).
//
// One run is made first and not counted (it fills the navmesh cache and the page cache, as any launch after
// the first finds them); then `--runs=N` runs (default 15), and `startup_ms: X` is their median.
// `--exe=PATH` times another build of the game (e.g. an older one, to compare in the same hour).
#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Milliseconds of one run, or < 0 when the game could not be started or failed.
double RunOnce(const std::string& exe) {
    std::vector<std::string> args{exe, "--headless", "--scene", "Level1", "--frames", "1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    const auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::string exe = (fs::read_symlink("/proc/self/exe").parent_path() / "brawltown").string();
    int runs = 15;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--exe=", 0) == 0) {
            exe = a.substr(6);
        } else if (a.rfind("--runs=", 0) == 0) {
            runs = std::max(1, std::atoi(a.c_str() + 7));
        } else {
            fmt::print(stderr, "startup_bench: unknown option '{}' (--exe=PATH, --runs=N)\n", a);
            return 2;
        }
    }
    if (RunOnce(exe) < 0) {
        fmt::print(stderr, "startup_bench: '{}' did not run cleanly\n", exe);
        fmt::print("startup_ms: n/a\n");
        return 1;
    }
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double t = RunOnce(exe);
        if (t < 0) {
            fmt::print(stderr, "startup_bench: run {} failed\n", i + 1);
            return 1;
        }
        ms.push_back(t);
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms.size() % 2 ? ms[ms.size() / 2] : 0.5 * (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]);
    fmt::print("startup_ms: {:.1f}  (median of {} runs; min {:.1f}, max {:.1f})\n", median, ms.size(), ms.front(),
               ms.back());
    return 0;
}
