// render_bench: the demo town block (or, with --scene, a level of the game) at 1280x720 in an offscreen window
// for 300 frames (after a short warm-up), whole frames - simulation, posing, particles, drawing and the HUD -
// each finished on the GPU side before the clock stops. Prints render_fps and the draw calls of the last frame.
//
// With --scene, --merge says whether the level's static town is merged into few meshes at load: "scene" (the
// default) as the scene itself says, "off" with the scene's CallRunTimeBatcher switched off before it starts,
// "on" merging the town's buildings, roads and pavements with a RuntimeBatcher (cells of --cell metres, 0 for
// one mesh a group) whether the scene asks for it or not.
//
//   SDL_VIDEODRIVER=offscreen build/<release>/render_bench [--frames N] [--screenshot FILE]
//                                                          [--scene NAME [--merge scene|on|off] [--cell M]]
#include "bench/DemoTown.h"
#include "engine/anim/AnimModule.h"
#include "engine/app/App.h"
#include "engine/app/Window.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/Content.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "gameplay/effects/CallRunTimeBatcher.h"
#include "gameplay/effects/RuntimeBatcher.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace game {
void RegisterGame();
}

namespace {

// Loads `scene` and applies the --merge choice; false (with a message) when the scene does not load.
bool LoadLevel(engine::Engine& engine, const std::string& scene, const std::string& merge, float cell) {
    using namespace engine;
    std::string error;
    if (!LoadContent(error)) {
        std::fprintf(stderr, "render_bench: content: %s\n", error.c_str());
        return false;
    }
    PlayerPrefs::Load();
    if (!engine.LoadSceneNow(scene)) {
        std::fprintf(stderr, "render_bench: scene '%s' did not load\n", scene.c_str());
        return false;
    }
    // The scene is awake and has not started: a switched-off caller never asks its batcher.
    if (merge != "scene")
        for (auto* c : FindObjectsOfType<game::CallRunTimeBatcher>()) c->SetEnabled(false);
    if (merge == "on") {
        auto* b = GameObject::Create("BenchBatcher")->AddComponent<game::RuntimeBatcher>();
        b->CellSize = cell;
        for (const char* root : {"Buildings", "Roads", "Pavements"})
            if (GameObject* town = GameObject::Find("Town"))
                if (Transform* t = town->transform().Find(root)) b->Roots.emplace_back(&t->gameObject());
        const size_t made = b->CombineMeshes().size();
        std::printf("merged meshes: %zu\n", made);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    std::string shot, scene, merge = "scene";
    float cell = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--screenshot" && i + 1 < argc)
            shot = argv[++i];
        else if (a == "--scene" && i + 1 < argc)
            scene = argv[++i];
        else if (a == "--merge" && i + 1 < argc && (std::string(argv[i + 1]) == "scene" ||
                                                     std::string(argv[i + 1]) == "on" || std::string(argv[i + 1]) == "off"))
            merge = argv[++i];
        else if (a == "--cell" && i + 1 < argc)
            cell = std::max(0.0f, static_cast<float>(std::atof(argv[++i])));
        else {
            std::fprintf(stderr,
                         "usage: render_bench [--frames N] [--screenshot FILE] [--scene NAME [--merge scene|on|off] "
                         "[--cell M]]\n");
            return 2;
        }
    }
    using namespace engine;
    Application::SetDataPath(std::string(BT_SOURCE_DIR) + "/content");
    Random::InitState(7);
    const std::string dataDir = (std::filesystem::temp_directory_path() / "brawltown-render-bench").string();
    if (scene.empty()) {
        RegisterRenderModule();
        RegisterAnimModule();
    } else {
        std::filesystem::create_directories(dataDir);
        Application::SetPersistentDataPath(dataDir);
        RegisterEngineModules();
        game::RegisterGame();
    }
    try {
        WindowOptions wo;
        wo.offscreen = true;
        Window window(wo);
        Engine engine(EngineConfig{false});
        window.Attach();
        demotown::Town town;
        if (scene.empty())
            town.Build();
        else if (!LoadLevel(engine, scene, merge, cell))
            return 1;

        const float dt = 1.0f / 60.0f;
        for (int i = 0; i < 20; ++i) engine.Frame(dt);
        window.context().Finish();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
        window.context().Finish();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const RenderStats& st = RenderSystem::Get().stats();
        std::printf("renderer: %s\n", window.context().rendererName().c_str());
        if (!scene.empty()) std::printf("scene: %s  merge: %s  cell: %g\n", scene.c_str(), merge.c_str(), cell);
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
    return 0;
}
