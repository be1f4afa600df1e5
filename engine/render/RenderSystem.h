// RenderSystem: the engine's render phase. Each frame (Subsystem::Render) it
//   1. takes the lighting from Light::sun() and RenderSettings::active(),
//   2. draws, for every enabled camera in depth order, the enabled renderers whose layer the camera's culling
//      mask holds (each renderer queues its geometry; the device batches and instances it), plus the blob
//      shadows of renderers that cast one,
//   3. runs the UI pass (the hook the UI module installs) and then the overlay pass (always on top: toasts,
//      dialogs, video ads of the SDK stand-ins), each drawing through Draw2D,
//   4. presents the frame when it draws to a window.
// Without an attached graphics context (headless runs, most tests) it draws nothing, and everything else -
// particle simulation, figure posing, camera maths - works the same.
//
// Blob shadows: a renderer with castsBlobShadow gets a soft disc under the centre of its bounds, a little
// wider than its bounds. The ground height comes from the ground probe when one is installed (the application
// can connect a physics ray cast), else from the highest top of the other mesh renderers' boxes below that
// point (roads, pavements, the ground plane); with nothing below there is no shadow. The disc fades and
// widens as the caster rises above the ground.
//
// Screenshots render the current state (no time passes) into a 1280x720 offscreen target and write a PNG.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/RenderDevice.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GraphicsContext;
class Renderer;
class Camera;
class Light;
class RenderSettings;
class Texture2D;

class RenderSystem : public Subsystem {
  public:
    RenderSystem();
    ~RenderSystem() override;
    int order() const override { return 100; }
    void Render() override;
    void OnShutdown() override;

    // The engine's render system (created on first use).
    static RenderSystem& Get();

    // Starts drawing into `context` (its default framebuffer). The context must outlive the attachment;
    // Detach before destroying it.
    void Attach(GraphicsContext& context);
    void Detach();
    bool attached() const { return device_ != nullptr; }
    RenderDevice* device() { return device_.get(); }

    // Passes drawn after the 3D views, in this order, each into Draw2D over the whole target.
    using Pass2D = std::function<void(Draw2D&)>;
    void SetUiPass(Pass2D pass) { uiPass_ = std::move(pass); }
    void SetOverlayPass(Pass2D pass) { overlayPass_ = std::move(pass); }

    // Ground height below `from` for blob shadows, ignoring the caster's own object tree `root`.
    using GroundProbe =
        std::function<std::optional<float>(const GameObject& root, Vector3 from, float maxDistance)>;
    void SetGroundProbe(GroundProbe probe) { groundProbe_ = std::move(probe); }

    // Renders the current frame again into a width x height offscreen target and writes it as a PNG. False
    // (with a logged error) without a graphics context or when the file cannot be written.
    bool CaptureScreenshot(const std::string& path, int width = 1280, int height = 720);
    // The same, returning RGBA8 pixels (bottom row first); empty without a context.
    std::vector<uint8_t> RenderToPixels(int width, int height);

    // Statistics of the last drawn frame.
    const RenderStats& stats() const { return lastStats_; }

    // Sprites for SpriteRenderer by name below content/images/ (cached; null when missing, reported once).
    std::shared_ptr<Texture2D> LoadSprite(const std::string& name);

    // --- registration, used by the components (OnEnable adds, OnDisable removes) ---
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(RenderSettings* s);
    void Remove(RenderSettings* s);
    const std::vector<Ref<Camera>>& cameras() const { return cameras_; }
    const std::vector<Ref<Light>>& lights() const { return lights_; }
    const std::vector<Ref<RenderSettings>>& settings() const { return settings_; }

  private:
    void DrawFrame(int width, int height);
    void DrawCamera(Camera& cam, int width, int height);
    void SubmitShadow(Renderer& r);
    Environment BuildEnvironment() const;

    GraphicsContext* context_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Light>> lights_;
    std::vector<Ref<RenderSettings>> settings_;
    Pass2D uiPass_, overlayPass_;
    GroundProbe groundProbe_;
    RenderStats lastStats_;
    std::unordered_map<std::string, std::shared_ptr<Texture2D>> sprites_;
};

}  // namespace engine
