// render_bench: "Level1" as the game draws it - its own camera, town, characters and HUD, the selected player
// character standing in the street - at 1280x720 in an offscreen window for 300 frames (after a short
// warm-up): whole frames, simulation, posing, particles, drawing and the HUD, finished on the GPU side before
// the clock stops. Prints render_fps and the draw calls of the last frame.
//
// `--demo-town` draws the code-built demo town block instead (kept: a render test draws the same block).
// `--merge` says whether the level's static town is merged into few meshes at load: "scene" (the default) as
// the scene itself says, "off" with the scene's CallRunTimeBatcher switched off before it starts, "on" merging
// the town's buildings, roads and pavements with a RuntimeBatcher (in cells of `--cell` metres, 0 for one
// mesh a group) whether the scene asks for it or not.
// Software rendering spreads over the cores; run it also with LP_NUM_THREADS=1 to see one core's rate.
//
//   SDL_VIDEODRIVER=offscreen build/<release>/render_bench [--frames N] [--demo-town] [--screenshot FILE]
//                                                          [--merge scene|on|off] [--cell M]
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=1 build/<release>/render_bench
#include "bench/DemoTown.h"
#include "engine/anim/AnimModule.h"
#include "engine/app/App.h"
#include "engine/app/Window.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/Content.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "gameplay/effects/CallRunTimeBatcher.h"
#include "gameplay/effects/RuntimeBatcher.h"
#include "services/RegisterServices.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace game {
void RegisterGame();
}

namespace {

// Applies the --merge choice to the loaded, awake and not yet started level; prints how many meshes it made.
void ApplyMerge(const std::string& merge, float cell) {
    using namespace engine;
    // A switched-off caller never starts, so it never asks its batcher.
    if (merge != "scene")
        for (auto* c : FindObjectsOfType<game::CallRunTimeBatcher>()) c->SetEnabled(false);
    if (merge != "on") return;
    auto* b = GameObject::Create("BenchBatcher")->AddComponent<game::RuntimeBatcher>();
    b->CellSize = cell;
    if (GameObject* town = GameObject::Find("Town"))
        for (const char* root : {"Buildings", "Roads", "Pavements"})
            if (Transform* t = town->transform().Find(root)) b->Roots.emplace_back(&t->gameObject());
    std::printf("merged meshes: %zu\n", b->CombineMeshes().size());
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    std::string shot;
    std::string merge = "scene";
    float cell = 0;
    bool demoTown = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--screenshot" && i + 1 < argc)
            shot = argv[++i];
        else if (a == "--demo-town")
            demoTown = true;
        else if (a == "--merge" && i + 1 < argc &&
                 (std::string(argv[i + 1]) == "scene" || std::string(argv[i + 1]) == "on" ||
                  std::string(argv[i + 1]) == "off"))
            merge = argv[++i];
        else if (a == "--cell" && i + 1 < argc)
            cell = std::max(0.0f, static_cast<float>(std::atof(argv[++i])));
        else {
            std::fprintf(stderr, "usage: render_bench [--frames N] [--demo-town] [--screenshot FILE] "
                                 "[--merge scene|on|off] [--cell M]\n");
            return 2;
        }
    }
    using namespace engine;
    namespace fs = std::filesystem;
    Debug::SetVerbose(false);
    const std::string dataDir = (fs::temp_directory_path() / "brawltown-render-bench").string();
    fs::create_directories(dataDir);
    Application::SetPersistentDataPath(dataDir);
    Application::SetDataPath(std::string(BT_SOURCE_DIR) + "/content");
    Random::InitState(7);
    if (demoTown) {
        RegisterRenderModule();
        RegisterAnimModule();
    } else {
        RegisterEngineModules();
        // Level1's HUD carries service components (the back key's owner) too.
        game::RegisterGame();
        game::RegisterServices();
    }
    try {
        WindowOptions wo;
        wo.offscreen = true;
        Window window(wo);
        Engine engine(EngineConfig{false});
        window.Attach();
        demotown::Town town;
        if (demoTown) {
            town.Build();
        } else {
            std::string error;
            if (!LoadContent(error)) {
                std::fprintf(stderr, "render_bench: content: %s\n", error.c_str());
                return 1;
            }
            PlayerPrefs::Load();
            PlayerPrefs::SetInt("SelectedChar", 4);
            if (!engine.LoadSceneNow("Level1")) {
                std::fprintf(stderr, "render_bench: Level1 did not load\n");
                return 1;
            }
            ApplyMerge(merge, cell);
        }

        const float dt = 1.0f / 60.0f;
        for (int i = 0; i < 20; ++i) engine.Frame(dt);
        window.context().Finish();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
        window.context().Finish();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const RenderStats& st = RenderSystem::Get().stats();
        if (demoTown)
            std::printf("scene: demo town\n");
        else
            std::printf("scene: Level1  merge: %s  cell: %g\n", merge.c_str(), cell);
        std::printf("renderer: %s\n", window.context().rendererName().c_str());
        std::printf("frames: %d  size: %dx%d  instances: %d  triangles: %d  culled: %d\n", frames,
                    window.context().drawableWidth(), window.context().drawableHeight(), st.meshInstances,
                    st.triangles, st.culled);
        std::printf("render_fps: %.1f\n", frames / s);
        std::printf("draw_calls: %d\n", st.drawCalls);
        if (!shot.empty() && !RenderSystem::Get().CaptureScreenshot(shot)) return 1;
    } catch (const NoDisplayError& e) {
        std::fprintf(stderr, "render_bench: %s\n%s", e.what(), Window::NoDisplayMessage().c_str());
        return 1;
    } catch (const GraphicsError& e) {
        std::fprintf(stderr, "render_bench: %s\n", e.what());
        return 1;
    }
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    return 0;
}
