// level_bench: the cost of one frame of a level as the player plays it - the town of Level1 with its statics,
// the selected character walking in circles under the stick, punching, kicking and jumping, lifting a car set
// down in front of it every five seconds and throwing it (the thrown car's impacts and its explosion with
// fireball, flash, smoke and debris included), its animator and pose, the follow camera and the HUD - headless,
// so without drawing.
//
// With `enemies` > 0 that many thugs are woken around the player as chasers, so they run in, circle, strike in
// bursts and take hits for the whole run (their health and the player's are topped up so nobody dies).
//
// Prints `level_frame_us_player_only: X` and then `level_frame_us: Y`, the wall time of one 1/60 s frame
// (game logic, physics steps, navigation, animation) without enemies and with 30 enemies fighting: the median
// over several fresh runs of the mean frame time of each run. `--benchmark_filter=none` skips the Google
// Benchmark part and prints just these figures.
#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/Content.h"
#include "engine/data/Resources.h"
#include "gameplay/RegisterGame.h"
#include "gameplay/enemies/EnemyController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/input/NewTouch.h"
#include "gameplay/player/PlayerController.h"
#include "services/RegisterServices.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class LevelRun {
public:
    explicit LevelRun(int enemies = 0) {
        namespace fs = std::filesystem;
        dataDir_ = (fs::temp_directory_path() / "brawltown-level-bench").string();
        fs::create_directories(dataDir_);
        engine::Application::SetPersistentDataPath(dataDir_);
        engine::Application::SetDataPath(std::string(BT_SOURCE_DIR) + "/content");
        engine::Application::isHeadless = true;
        engine::RegisterEngineModules();
        game::RegisterGame();
        game::RegisterServices();  // Level1's HUD carries the back-key owner
        engine_ = std::make_unique<engine::Engine>();
        std::string error;
        if (!engine::LoadContent(error)) return;
        engine::PlayerPrefs::Load();
        engine::PlayerPrefs::SetInt("SelectedChar", 4);
        engine::PlayerPrefs::SetInt("IsPlayer4SelectedWeapon", 1);
        engine::PlayerPrefs::SetInt("Player4SelectedWeaponNo", 3);
        engine::PlayerPrefs::SetInt("Player4SelectedHatNo", 2);
        ok_ = engine_->LoadSceneNow("Level1");
        if (!ok_) return;
        engine_->RunFrames(30);
        engine::GameObject* thug = engine::Resources::Load<engine::GameObject>("EnemyThug").get();
        engine::GameObject* player = engine::GameObject::Find("Player");
        if (enemies > 0 && (!thug || !player)) {
            ok_ = false;
            return;
        }
        for (int i = 0; i < enemies; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(enemies);
            const float r = 3.0f + static_cast<float>(i % 3) * 2.0f;
            engine::Vector3 at = player->transform().position() + engine::Vector3(std::sin(a) * r, 0, std::cos(a) * r);
            engine::GameObject* e = engine::Instantiate(*thug, at, engine::Quaternion::identity());
            if (auto* c = e->GetComponent<game::EnemyController>()) {
                c->PlayerWithInRange = c->TempForStorePlayerInRange = true;
                enemies_.emplace_back(c);
            }
        }
        engine_->RunFrames(30);
    }
    ~LevelRun() {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }
    bool ok() const { return ok_; }

    // One frame of play: the stick sweeps round, and the player attacks and jumps now and then.
    void Frame() {
        const float a = frame_ * 0.02f;
        // The player stands while a car is set down in front of it and lifted.
        const bool lifting = frame_ % 300 <= 20;
        game::NewTouch::InputVector() =
            lifting ? engine::Vector3::zero() : engine::Vector3(std::sin(a) * 0.8f, 0, std::cos(a) * 0.8f);
        if (game::PlayerController* p = game::PlayerController::Instance().get()) {
            const bool free = p->liftPhase() == game::PlayerController::LiftPhase::Free;
            if (free && frame_ % 25 == 0) p->PunchFunction();
            if (free && frame_ % 90 == 45) p->KickFunction();
            LiftAndThrow(*p);
        }
        if (frame_ % 150 == 100) engine::PlayerPrefs::SetInt("IsJump", 1);
        // Keep everyone fighting: no death ends the run.
        if (game::PlayerController* p = game::PlayerController::Instance().get()) p->HealthOfThePlayer = 100;
        for (auto& e : enemies_)
            if (e) e->HealthOfTheEnemy = 1000;
        engine_->Frame(1.0f / 60.0f);
        ++frame_;
    }

private:
    // Every 300 frames a fresh car is set down in front of the player, lifted 20 frames later and thrown 110
    // frames after that; the previous one is cleared away.
    void LiftAndThrow(game::PlayerController& p) {
        const int step = frame_ % 300;
        if (step == 0) {
            if (car_) engine::Destroy(car_.get());
            car_ = nullptr;
            if (!carTemplate_) carTemplate_ = engine::Resources::Load<engine::GameObject>("Town/Car");
            if (!carTemplate_) return;
            const engine::Transform& t = p.transform();
            engine::Vector3 at = t.position() + t.forward() * 2.6f;
            at.y = 0.05f;
            car_ = engine::Instantiate(*carTemplate_, at, t.rotation() * engine::Quaternion::Euler(0, 90, 0));
        } else if (step == 20) {
            p.LiftUpFunction();
        } else if (step == 130) {
            p.ThrowFunction();
        }
    }

    std::string dataDir_;
    engine::Ref<engine::GameObject> carTemplate_, car_;
    std::unique_ptr<engine::Engine> engine_;
    bool ok_ = false;
    int frame_ = 0;
    std::vector<engine::Ref<game::EnemyController>> enemies_;
};

void BM_LevelFrame(benchmark::State& state) {
    LevelRun run(static_cast<int>(state.range(0)));
    if (!run.ok()) {
        state.SkipWithError("Level1 did not load");
        return;
    }
    for (auto _ : state) run.Frame();
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The figures the project tracks: the mean wall time of a frame over a fixed run of `frames` frames, for
// `runs` fresh runs of each case taken in turn (player only, then with enemies), and the median of those runs
// printed, so a burst of load elsewhere on the machine moves one run, not the figure.
double LevelFrameUs(int enemies, int frames) {
    LevelRun run(enemies);
    if (!run.ok()) return -1;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) run.Frame();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Our own options, taken out of argv before benchmark reads it: --runs=N, --frames=N, and --only=0 or
// --only=30 to run just that case (for profiling).
int TakeIntOption(int& argc, char** argv, const char* name, int fallback) {
    const std::string prefix = std::string("--") + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).rfind(prefix, 0) != 0) continue;
        const int value = std::atoi(argv[i] + prefix.size());
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        return value;
    }
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    // The game's debug lines ("Attack", ...) would turn the run into a test of the terminal.
    engine::Debug::SetVerbose(false);
    const int runs = std::max(1, TakeIntOption(argc, argv, "runs", 5));
    const int frames = std::max(1, TakeIntOption(argc, argv, "frames", 1200));
    const int only = TakeIntOption(argc, argv, "only", -1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    struct Case {
        int enemies;
        const char* label;
        std::vector<double> us;
    };
    std::vector<Case> cases{{0, "level_frame_us_player_only", {}}, {30, "level_frame_us", {}}};
    for (int r = 0; r < runs; ++r)
        for (Case& c : cases)
            if (only < 0 || only == c.enemies) c.us.push_back(LevelFrameUs(c.enemies, frames));
    for (const Case& c : cases) {
        if (c.us.empty()) continue;
        if (std::find(c.us.begin(), c.us.end(), -1.0) != c.us.end()) {
            fmt::print("{}: n/a (Level1 did not load)\n", c.label);
            continue;
        }
        fmt::print("{}: {:.1f}  (median of {} runs of {} frames; min {:.1f}, max {:.1f})\n", c.label, Median(c.us),
                   c.us.size(), frames, *std::min_element(c.us.begin(), c.us.end()),
                   *std::max_element(c.us.begin(), c.us.end()));
    }
    return 0;
}
