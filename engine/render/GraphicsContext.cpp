#include "engine/render/GraphicsContext.h"

#include "engine/core/Debug.h"
#include "engine/render/GL.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

namespace {

GraphicsContext* g_current = nullptr;
uint64_t g_generation = 0;

// Mesa and SDL keep a few process-lifetime allocations from video and context set-up that they never free.
// Leak checking ignores what is allocated inside this scope, and only there, so our own leaks still show.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#endif
};

bool IsHeadlessDriver(const char* d) {
    return d && (!std::strcmp(d, "offscreen") || !std::strcmp(d, "dummy"));
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The GL driver (Mesa's llvmpipe and its LLVM JIT) keeps caches for the life of the process. The driver stays
// loaded until exit (see below), so its frames are named in leak reports and these patterns can match them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\n";
}
#endif

GraphicsContext::GraphicsContext(const GraphicsOptions& o) : mode_(o.mode) {
    if (g_current) throw GraphicsError("a graphics context already exists");
    [[maybe_unused]] DriverAllocations driverScope;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::string err = SDL_GetError();
            if (o.mode == GraphicsMode::Window) throw NoDisplayError("no video device: " + err);
            throw GraphicsError("SDL video init failed: " + err);
        }
        ownsVideoSubsystem_ = true;
    }
    // Loaded once and never unloaded: contexts come and go (tests make several), the driver need not, and a
    // driver that stays mapped keeps leak reports readable.
    static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!glLoaded) {
        std::string err = SDL_GetError();
        if (ownsVideoSubsystem_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ownsVideoSubsystem_ = false;
        if (o.mode == GraphicsMode::Window) throw NoDisplayError("no OpenGL driver: " + err);
        throw GraphicsError("no OpenGL driver: " + err);
    }
    auto fail = [this](auto makeError) {
        if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
        if (window_) SDL_DestroyWindow(window_);
        if (ownsVideoSubsystem_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        glContext_ = nullptr;
        window_ = nullptr;
        throw makeError();
    };
    const char* driver = SDL_GetCurrentVideoDriver();
    videoDriver_ = driver ? driver : "";
    // SDL falls back to its offscreen driver silently when no display is reachable; a visible window there
    // would run the game where nobody can see it. An explicit SDL_VIDEODRIVER choice is respected.
    if (o.mode == GraphicsMode::Window && IsHeadlessDriver(driver) && !std::getenv("SDL_VIDEODRIVER"))
        fail([&] { return NoDisplayError("no display (SDL video driver '" + videoDriver_ + "')"); });

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.mode == GraphicsMode::Offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (o.mode == GraphicsMode::Window && o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                               o.height, flags);
    if (!window_)
        fail([] { return GraphicsError(std::string("window creation failed: ") + SDL_GetError()); });
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_)
        fail([] { return GraphicsError(std::string("OpenGL 3.3 core context failed: ") + SDL_GetError()); });
    if (const char* missing = gl::Load())
        fail([&] { return GraphicsError(std::string("OpenGL entry point missing: ") + missing); });
    if (o.mode == GraphicsMode::Window) SetVsync(o.vsync);
    const auto* ver = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    const auto* ren = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    rendererName_ = std::string(ren ? ren : "?") + " / " + (ver ? ver : "?");
    g_current = this;
    ++g_generation;
}

GraphicsContext::~GraphicsContext() {
    if (g_current == this) g_current = nullptr;
    if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    if (window_) SDL_DestroyWindow(window_);
    // The video subsystem stays up (with the driver loaded) until the process ends; see the constructor.
}

GraphicsContext* GraphicsContext::current() { return g_current; }

uint64_t GraphicsContext::generation() { return g_generation; }

int GraphicsContext::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GraphicsContext::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GraphicsContext::SetVsync(bool on) {
    // Adaptive vsync first (tears instead of halving the rate on a late frame), then plain vsync.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void GraphicsContext::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool GraphicsContext::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GraphicsContext::Present() { SDL_GL_SwapWindow(window_); }

void GraphicsContext::Finish() { gl::Finish(); }

}  // namespace engine
