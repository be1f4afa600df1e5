// The game window: offscreen windows for screenshots, the screen size, pacing and the no-display refusal.
#include "engine/app/Window.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "tests/EngineFixture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include <cstdlib>
#include <string>

using namespace engine;

class WindowTest : public bt_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterRenderModule();
    }
    void TearDown() override {
        Application::targetFrameRate = -1;
        EngineFixture::TearDown();
    }
};

TEST_F(WindowTest, OffscreenWindowSetsTheScreenAndRendersThroughTheEngine) {
    WindowOptions o;
    o.offscreen = true;
    o.width = 640;
    o.height = 360;
    Window w(o);
    EXPECT_EQ(Screen::width, 640);
    EXPECT_EQ(Screen::height, 360);
    w.Attach();
    EXPECT_TRUE(RenderSystem::Get().attached());
    int seen = 0;
    const int id = w.AddEventListener([&](const SDL_Event&) { ++seen; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    w.PollEvents();
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(Application::quitRequested());
    Application::ResetQuit();
    w.RemoveEventListener(id);
    SDL_PushEvent(&quit);
    w.PollEvents();
    EXPECT_EQ(seen, 1);
    Application::ResetQuit();
    GameObject::Create("Cam")->AddComponent<Camera>();
    Frames(2);                                            // draws and presents without a display
    EXPECT_GE(RenderSystem::Get().stats().drawCalls, 1);  // the camera's sky
}

TEST_F(WindowTest, PacingWaitsForTheTargetFrameRate) {
    WindowOptions o;
    o.offscreen = true;
    Window w(o);
    Application::targetFrameRate = 20;
    // Only the lower bound is certain on a busy machine: the schedule starts when the rate is set and no
    // frame ends before its slot, so four frames take at least four periods however late any one wakes.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) w.PaceFrame();
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 4 * 0.05 - 1e-4);
}

TEST_F(WindowTest, WithoutADisplayAVisibleWindowIsRefusedWithHelp) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "a display is available here";
    // SDL falls back to its offscreen driver without a display; only an explicit choice of it may run there.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = chosen ? chosen : "";
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_THROW(Window(WindowOptions{}), NoDisplayError);
    if (chosen) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    EXPECT_NE(Window::NoDisplayMessage().find("--headless"), std::string::npos);
}
