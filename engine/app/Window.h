// Window: the game's desktop window (or its offscreen stand-in) around the renderer's GraphicsContext, the
// SDL event pump and frame pacing.
//
// - Visible: 1280x720 by default, resizable, vsync; F11 toggles borderless fullscreen. Needs a display;
// without
//   one the constructor throws NoDisplayError and `NoDisplayMessage()` says how to run headless instead.
// - Offscreen (`--screenshot`): a hidden window whose frames go to framebuffer objects; under
//   SDL_VIDEODRIVER=offscreen it needs no display at all.
// The window attaches itself to the engine's RenderSystem on Attach() and detaches when destroyed, so the
// renderer never outlives its context.
//
// PollEvents, once per frame before Engine::Frame: a quit request (window closed) calls Application::Quit,
// size changes update Screen::width/height, focus changes reach Application::SetPaused, F11 toggles
// fullscreen, and every event is handed to the listeners (the input module turns keys, the mouse and touches
// into its state there).
//
// Pacing: with Application::targetFrameRate > 0 vsync is switched off and PaceFrame sleeps so frames start at
// that rate; with -1 (the default) vsync paces the frames.
#pragma once

#include "engine/render/GraphicsContext.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {

struct WindowOptions {
    bool offscreen = false;
    std::string title = "Brawltown";
    int width = 1280;
    int height = 720;
};

class Window {
  public:
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // What to tell a person who started the game without a display.
    static std::string NoDisplayMessage();

    GraphicsContext& context() { return *context_; }
    bool offscreen() const { return offscreen_; }
    // Hands the context to the current engine's RenderSystem (call after the Engine exists).
    void Attach();

    using EventListener = std::function<void(const SDL_Event&)>;
    // Returns an id for RemoveEventListener.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);
    void PollEvents();

    void SetFullscreen(bool on);
    bool fullscreen() const;

    // A modal error box for what the player must know even when no terminal is watching (the game waits
    // until it is closed). Does nothing offscreen.
    void ShowError(const std::string& title, const std::string& message);

    // Sleeps as needed to honour Application::targetFrameRate; returns the real seconds since the last call
    // (the frame time to run the next frame with), clamped to 0.25 s so a stall does not become one huge
    // step.
    float PaceFrame();

  private:
    void UpdateScreenSize();

    std::unique_ptr<GraphicsContext> context_;
    bool offscreen_;
    bool attached_ = false;
    struct Listener {
        int id;
        EventListener fn;
    };
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
    int pacedRate_ = 0;  // the targetFrameRate vsync was last set for
    std::chrono::steady_clock::time_point last_, nextFrame_;
};

}  // namespace engine
