/*
 * Owns the graphics context and drives the window's side of a frame: pumping SDL events, keeping
 * Screen in step with the drawable size, and waiting between frames. Attach lends the context to
 * the render system, and the destructor takes it back. PollEvents acts on quit, size, focus and
 * F11 itself before passing the event to listeners. PaceFrame keeps a schedule of frame slots when
 * a target rate is set and measures the real time between its calls.
 */
#include "engine/app/Window.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <thread>

namespace engine {

Window::Window(const WindowOptions& o) : offscreen_(o.offscreen) {
    GraphicsOptions g;
    g.mode = o.offscreen ? GraphicsMode::Offscreen : GraphicsMode::Window;
    g.title = o.title;
    g.width = o.width;
    g.height = o.height;
    g.resizable = !o.offscreen;
    g.vsync = true;
    context_ = std::make_unique<GraphicsContext>(g);
    UpdateScreenSize();
    last_ = nextFrame_ = std::chrono::steady_clock::now();
}

Window::~Window() {
    // The body runs before context_ is destroyed, so the renderer lets go of the context while it
    // still exists. The engine may already be gone, hence the check.
    if (attached_ && Engine::Exists())
        if (auto* rs = Engine::Get().GetSubsystem<RenderSystem>()) rs->Detach();
}

std::string Window::NoDisplayMessage() {
    return "brawltown: no display to open a window on.\n"
           "  Run without a window:     brawltown --headless [--frames N | --seconds T]\n"
           "  Render a picture instead: SDL_VIDEODRIVER=offscreen brawltown --screenshot shot.png --frames "
           "N\n";
}

void Window::Attach() {
    RenderSystem::Get().Attach(*context_);
    attached_ = true;
}

int Window::AddEventListener(EventListener l) {
    listeners_.push_back({nextListener_, std::move(l)});
    // Ids count up and are not reused, so a stale id passed to RemoveEventListener removes
    // nothing.
    return nextListener_++;
}

void Window::RemoveEventListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
        listeners_.end());
}

void Window::UpdateScreenSize() {
    Screen::width = context_->drawableWidth();
    Screen::height = context_->drawableHeight();
    Screen::fullScreen = context_->fullscreen();
}

void Window::SetFullscreen(bool on) {
    context_->SetFullscreen(on);
    UpdateScreenSize();
}

bool Window::fullscreen() const { return context_->fullscreen(); }

void Window::ShowError(const std::string& title, const std::string& message) {
    if (offscreen_) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateScreenSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (Engine::Exists()) Application::SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (Engine::Exists()) Application::SetPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                // repeat is set on the events a held key produces, so holding F11 toggles once.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat && !offscreen_)
                    SetFullscreen(!fullscreen());
                break;
            default:
                break;
        }
        // Index loop: a listener may add or remove listeners.
        for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].fn(e);
    }
}

float Window::PaceFrame() {
    using clock = std::chrono::steady_clock;
    const int rate = Application::targetFrameRate;
    // A new rate starts a new schedule (offscreen too, where there is no vsync to switch): slots of the
    // old rate left behind would let the first frames of the new one come early.
    if (rate != pacedRate_) {
        if (!offscreen_) context_->SetVsync(rate <= 0);
        pacedRate_ = rate;
        nextFrame_ = clock::now();
    }
    if (rate > 0) {
        const auto period =
            std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / rate));
        // At rate 50 the period is 20 ms. With the last slot at 100 ms and now at 105, the next
        // slot is 120 and the thread sleeps 15 ms. With now at 128 there is no sleep but slot 120
        // is kept, so later frames stay on the grid. With now at 200, slot 120 is more than one
        // period behind and the schedule restarts at 200.
        nextFrame_ += period;
        const auto now = clock::now();
        // After a long stall restart the schedule instead of racing to catch up.
        if (nextFrame_ < now - period)
            nextFrame_ = now;
        else if (nextFrame_ > now)
            std::this_thread::sleep_until(nextFrame_);
    }
    // Read again because the sleep counts toward the frame time.
    const auto now = clock::now();
    const float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    // last_ keeps the true time, so what the clamp cuts off is dropped, not carried into the next
    // frame: a 2 s stall gives 0.25.
    return std::clamp(dt, 0.0f, 0.25f);
}

}  // namespace engine
