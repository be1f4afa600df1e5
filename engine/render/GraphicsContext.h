// GraphicsContext: the SDL window and the OpenGL 3.3 core context the renderer draws with.
//
// Two modes:
// - Window: a visible window (1280x720 by default, resizable, vsync). It needs a real display: when SDL can
//   only offer its offscreen or dummy driver and the user did not ask for one through SDL_VIDEODRIVER,
//   creation fails with NoDisplayError so the caller can explain how to run headless instead of crashing.
// - Offscreen: a hidden window whose context renders into framebuffer objects. Under
//   SDL_VIDEODRIVER=offscreen this is SDL's EGL pbuffer path (Mesa llvmpipe without a GPU), so screenshots
//   and render tests need no display.
//
// One context exists per process (SDL and GL entry points are process-wide); creating a second one while the
// first lives throws GraphicsError. The context is current on the creating thread for its whole life.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace engine {

class GraphicsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// No display is available for a visible window.
class NoDisplayError : public GraphicsError {
  public:
    using GraphicsError::GraphicsError;
};

enum class GraphicsMode { Window, Offscreen };

struct GraphicsOptions {
    GraphicsMode mode = GraphicsMode::Window;
    std::string title = "Brawltown";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
};

class GraphicsContext {
  public:
    // Throws NoDisplayError or GraphicsError.
    explicit GraphicsContext(const GraphicsOptions& options);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    // The live context, or nullptr.
    static GraphicsContext* current();
    // Counts contexts created in this process. GL names belong to one context: a texture made under an older
    // generation must be made again rather than bound.
    static uint64_t generation();

    SDL_Window* window() const { return window_; }
    GraphicsMode mode() const { return mode_; }
    // Size of the default framebuffer in pixels (follows window resizes).
    int drawableWidth() const;
    int drawableHeight() const;
    void SetVsync(bool on);
    void SetFullscreen(bool on);
    bool fullscreen() const;
    // Shows the finished frame (a no-op beyond the swap for offscreen contexts).
    void Present();
    // Waits until the GPU has executed every command issued so far (benchmarks measure whole frames with it).
    void Finish();
    // "Mesa ... llvmpipe ..." and the like, for logs.
    const std::string& rendererName() const { return rendererName_; }
    const std::string& videoDriver() const { return videoDriver_; }

  private:
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    GraphicsMode mode_;
    std::string rendererName_, videoDriver_;
    bool ownsVideoSubsystem_ = false;
};

}  // namespace engine
