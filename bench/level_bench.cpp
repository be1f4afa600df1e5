// level_bench: the cost of one frame of a level as the player plays it - the town of Level1 with its statics,
// the selected character walking in circles under the stick, punching, kicking and jumping, its animator and
// pose, the follow camera and the HUD - headless, so without drawing.
//
// Prints `level_frame_us: X`, the mean wall time of one 1/60 s frame (game logic, physics steps, animation).
#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/Content.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/input/NewTouch.h"
#include "gameplay/player/PlayerController.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace game {
void RegisterGame();
}

namespace {

class LevelRun {
public:
    LevelRun() {
        namespace fs = std::filesystem;
        dataDir_ = (fs::temp_directory_path() / "brawltown-level-bench").string();
        fs::create_directories(dataDir_);
        engine::Application::SetPersistentDataPath(dataDir_);
        engine::Application::SetDataPath(std::string(BT_SOURCE_DIR) + "/content");
        engine::Application::isHeadless = true;
        engine::RegisterEngineModules();
        game::RegisterGame();
        engine_ = std::make_unique<engine::Engine>();
        std::string error;
        if (!engine::LoadContent(error)) return;
        engine::PlayerPrefs::Load();
        engine::PlayerPrefs::SetInt("SelectedChar", 4);
        engine::PlayerPrefs::SetInt("IsPlayer4SelectedWeapon", 1);
        engine::PlayerPrefs::SetInt("Player4SelectedWeaponNo", 3);
        engine::PlayerPrefs::SetInt("Player4SelectedHatNo", 2);
        ok_ = engine_->LoadSceneNow("Level1");
        if (ok_) engine_->RunFrames(30);
    }
    ~LevelRun() {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }
    bool ok() const { return ok_; }

    // One frame of play: the stick sweeps round, and the player attacks and jumps now and then.
    void Frame() {
        const float a = frame_ * 0.02f;
        game::NewTouch::InputVector = engine::Vector3(std::sin(a) * 0.8f, 0, std::cos(a) * 0.8f);
        if (game::PlayerController* p = game::PlayerController::Instance.get()) {
            if (frame_ % 25 == 0) p->PunchFunction();
            if (frame_ % 90 == 45) p->KickFunction();
        }
        if (frame_ % 150 == 100) engine::PlayerPrefs::SetInt("IsJump", 1);
        engine_->Frame(1.0f / 60.0f);
        ++frame_;
    }

private:
    std::string dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    bool ok_ = false;
    int frame_ = 0;
};

void BM_LevelFrame(benchmark::State& state) {
    LevelRun run;
    if (!run.ok()) {
        state.SkipWithError("Level1 did not load");
        return;
    }
    for (auto _ : state) run.Frame();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The figure the project tracks: a plain mean over a fixed run, independent of benchmark's reporting.
void PrintLevelFrame() {
    LevelRun run;
    if (!run.ok()) {
        fmt::print("level_frame_us: n/a (Level1 did not load)\n");
        return;
    }
    const int frames = 1200;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) run.Frame();
    const auto t1 = std::chrono::steady_clock::now();
    const double us = std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
    fmt::print("level_frame_us: {:.1f}\n", us);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintLevelFrame();
    return 0;
}
