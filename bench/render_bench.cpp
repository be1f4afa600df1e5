// render_bench: the demo town block at 1280x720 in an offscreen window for 300 frames (after a short
// warm-up), whole frames - simulation, posing, particles, drawing and the HUD - each finished on the GPU side
// before the clock stops. Prints render_fps and the draw calls of the last frame.
//
//   SDL_VIDEODRIVER=offscreen build/<release>/render_bench [--frames N] [--screenshot FILE]
#include "bench/DemoTown.h"
#include "engine/anim/AnimModule.h"
#include "engine/app/Window.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    int frames = 300;
    std::string shot;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--screenshot" && i + 1 < argc)
            shot = argv[++i];
        else {
            std::fprintf(stderr, "usage: render_bench [--frames N] [--screenshot FILE]\n");
            return 2;
        }
    }
    using namespace engine;
    Application::SetDataPath(std::string(BT_SOURCE_DIR) + "/content");
    Random::InitState(7);
    RegisterRenderModule();
    RegisterAnimModule();
    try {
        WindowOptions wo;
        wo.offscreen = true;
        Window window(wo);
        Engine engine(EngineConfig{false});
        window.Attach();
        demotown::Town town;
        town.Build();

        const float dt = 1.0f / 60.0f;
        for (int i = 0; i < 20; ++i) engine.Frame(dt);
        window.context().Finish();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
        window.context().Finish();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const RenderStats& st = RenderSystem::Get().stats();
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
    return 0;
}
