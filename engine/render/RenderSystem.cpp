/*
 * Drives a frame from the registered components to the device. Render sizes the screen and
 * presents, while RenderToPixels redirects the same DrawFrame into an offscreen target and reads
 * it back. DrawFrame sets the environment, lets DrawCamera submit renderers and blob shadows for
 * each camera, then runs the UI and overlay passes. Drawing needs the device that Attach creates;
 * without it Render does nothing and RenderToPixels returns no pixels. The component lists outlive
 * a Detach, so a later Attach draws the same scene.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderLog.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

namespace {

// Sprite names are paths below content/images/; anything that could climb out of it is refused.
bool SafeSpriteName(const std::string& n) {
    if (n.empty() || n[0] == '/' || n.find('\\') != std::string::npos || n.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // The bound includes n.size() so that a trailing slash is seen as an empty last part: "a/"
    // gives "a", then "" at start 2, and is refused. For plain "a", start becomes 2, past the size
    // of 1, and the loop ends.
    while (start <= n.size()) {
        size_t end = n.find('/', start);
        if (end == std::string::npos) end = n.size();
        const std::string part = n.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// What blob shadows fall on when no ground probe is installed: the tops of the mesh boxes of the frame. The
// ground under a point is the highest box top at or below it whose footprint holds the point, skipping the
// caster's own object tree. Built once per frame, on the first shadow.
struct GroundBoxes {
    struct Box {
        Bounds bounds;
        const Transform* root;
    };
    std::vector<Box> boxes;
    bool built = false;

    void Build(const std::vector<Ref<Renderer>>& renderers) {
        built = true;
        for (const auto& r : renderers) {
            auto* m = dynamic_cast<MeshRenderer*>(r.get());
            if (!m || !m->isActiveAndEnabled()) continue;
            boxes.push_back({m->bounds(), &m->transform().root()});
        }
    }
    std::optional<float> Below(const Transform& casterRoot, Vector3 p) const {
        std::optional<float> best;
        for (const Box& b : boxes) {
            if (b.root == &casterRoot) continue;
            const Vector3 lo = b.bounds.min(), hi = b.bounds.max();
            // The slack lets a box top slightly above the probe point still count as ground.
            // DrawCamera already starts 0.05 above the caster's base, so for a base at y = 1.0
            // tops up to about 1.1 qualify.
            if (p.x < lo.x || p.x > hi.x || p.z < lo.z || p.z > hi.z || hi.y > p.y + 0.05f) continue;
            if (!best || hi.y > *best) best = hi.y;
        }
        return best;
    }
};

template <class T>
void EraseRef(std::vector<Ref<T>>& v, T* p) {
    // Besides p, this drops references that have become empty, so the lists shed dead entries on
    // each removal. Every copy of p goes, and a p that is not listed changes nothing else.
    v.erase(std::remove_if(v.begin(), v.end(), [p](const Ref<T>& r) { return !r || r.get() == p; }), v.end());
}

}  // namespace

RenderSystem::RenderSystem() = default;

void RenderSystem::Add(Renderer* r) { renderers_.push_back(r); }
void RenderSystem::Remove(Renderer* r) { EraseRef(renderers_, r); }
void RenderSystem::Add(Camera* c) { cameras_.push_back(c); }
void RenderSystem::Remove(Camera* c) { EraseRef(cameras_, c); }
void RenderSystem::Add(Light* l) { lights_.push_back(l); }
void RenderSystem::Remove(Light* l) { EraseRef(lights_, l); }
void RenderSystem::Add(RenderSettings* s) { settings_.push_back(s); }
void RenderSystem::Remove(RenderSettings* s) { EraseRef(settings_, s); }

RenderSystem::~RenderSystem() { Detach(); }

RenderSystem& RenderSystem::Get() { return Engine::Get().GetOrAddSubsystem<RenderSystem>(); }

void RenderSystem::Attach(GraphicsContext& context) {
    // The old device must go before context_ is replaced and a new device is built, because its GL
    // objects belong to the context it was created with.
    Detach();
    context_ = &context;
    device_ = std::make_unique<RenderDevice>();
}

void RenderSystem::Detach() {
    device_.reset();
    context_ = nullptr;
}

void RenderSystem::OnShutdown() {
    // Objects (and their textures) still exist; GPU copies go with the device while the context lives.
    Detach();
}

Environment RenderSystem::BuildEnvironment() const {
    Environment env;
    // Environment's own defaults stand for whatever has no source: without a sun the light fields
    // keep them, without active settings the fog, ambient and sky fields do. Being rebuilt every
    // frame, it picks up changed component values without any notification.
    if (Light* sun = Light::sun()) {
        env.lightDirection = sun->transform().forward();
        env.lightColor = sun->color;
        env.lightIntensity = sun->intensity;
    }
    if (RenderSettings* s = RenderSettings::active()) {
        env.fog = s->fog;
        env.fogColor = s->fogColor;
        env.fogStart = s->fogStartDistance;
        env.fogEnd = s->fogEndDistance;
        env.ambientSky = s->ambientSkyColor;
        env.ambientGround = s->ambientGroundColor;
        env.skyTop = s->skyTopColor;
        env.skyHorizon = s->skyHorizonColor;
        env.skyGround = s->skyGroundColor;
    }
    return env;
}

void RenderSystem::Render() {
    if (!device_ || !context_) return;
    const int w = context_->drawableWidth(), h = context_->drawableHeight();
    if (w <= 0 || h <= 0) return;  // minimised
    // The window's drawable is the screen that cameras and the UI measure against.
    Screen::width = w;
    Screen::height = h;
    RenderTarget::Unbind();
    DrawFrame(w, h);
    context_->Present();
}

void RenderSystem::DrawFrame(int width, int height) {
    RenderDevice& d = *device_;
    d.SetEnvironment(BuildEnvironment());
    d.BeginFrame(width, height);
    for (Camera* cam : Camera::allCameras()) DrawCamera(*cam, width, height);
    if (uiPass_) {
        uiPass_(d.draw2D());
        // Each pass is flushed on its own, so the overlay is drawn after the whole UI and lands on
        // top of it. The statistics are read after the last flush to include both passes.
        d.Flush2D();
    }
    if (overlayPass_) {
        overlayPass_(d.draw2D());
        d.Flush2D();
    }
    lastStats_ = d.stats();
    d.CollectGarbage();
}

void RenderSystem::DrawCamera(Camera& cam, int width, int height) {
    RenderDevice& d = *device_;
    const Rect px = cam.pixelRect();
    ViewSetup v;
    v.view = cam.worldToCameraMatrix();
    v.projection = cam.projectionMatrix();
    v.cameraPosition = cam.transform().position();
    v.x = std::clamp(static_cast<int>(std::lround(px.x)), 0, width);
    v.y = std::clamp(static_cast<int>(std::lround(px.y)), 0, height);
    // The size is limited by what remains beyond the clamped origin, so the viewport cannot pass
    // the target's edge: on an 800 pixel wide target, x = 600 with width 400 gives 200. An origin
    // at the far edge leaves 0 and the camera is skipped.
    v.width = std::clamp(static_cast<int>(std::lround(px.width)), 0, width - v.x);
    v.height = std::clamp(static_cast<int>(std::lround(px.height)), 0, height - v.y);
    if (v.width <= 0 || v.height <= 0) return;
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
            v.clear = ViewClear::Sky;
            break;
        case CameraClearFlags::SolidColor:
            v.clear = ViewClear::SolidColor;
            break;
        case CameraClearFlags::Depth:
            v.clear = ViewClear::DepthOnly;
            break;
        case CameraClearFlags::Nothing:
            v.clear = ViewClear::Nothing;
            break;
    }
    v.background = cam.backgroundColor;
    d.BeginView(v);

    const Transform& ct = cam.transform();
    const RenderView rv{d, cam, v.cameraPosition, ct.right(), ct.up(), ct.forward()};
    GroundBoxes ground;
    // Index loop over a snapshot size: a renderer's Submit never enables others, but stay safe if one does.
    const size_t n = renderers_.size();
    for (size_t i = 0; i < n && i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i].get();
        if (!r || !r->isActiveAndEnabled()) continue;
        const int layer = r->gameObject().layer();
        // The range test must come first, since shifting a 32-bit value by a negative amount or by
        // 32 or more is undefined. With mask 0x21, layer 5 shifts down to 1 and is drawn, layer 1
        // shifts to 0x10, whose low bit is 0, and is skipped.
        if (layer < 0 || layer > 31 || !((static_cast<unsigned>(cam.cullingMask) >> layer) & 1u)) continue;
        r->Submit(rv);
        if (!r->castsShadow()) continue;

        const Bounds b = r->bounds();
        const Transform& root = r->transform().root();
        const Vector3 from{b.center.x, b.min().y + 0.05f, b.center.z};
        std::optional<float> hit;
        if (groundProbe_) {
            hit = groundProbe_(root.gameObject(), from, 50.0f);
        } else {
            // Built only when a shadow caster first needs it, so a view without casters, or one
            // with a ground probe installed, never walks the renderers for boxes.
            if (!ground.built) ground.Build(renderers_);
            hit = ground.Below(root, from);
        }
        if (!hit) continue;  // nothing below within reach: no shadow
        const float groundY = *hit;
        // Ground found slightly above the base would give a negative height, which would push the
        // shadow's strength and size the wrong way; it counts as 0.
        const float height = std::max(0.0f, b.min().y - groundY);
        // The shadow fades linearly with height and widens as it does. At height 0 the strength is
        // 0.5, at 2.5 it is 0.25, and from 5 up it is 0. With a larger half extent of 0.5 and
        // height 2, the radius is 0.5 * 1.3 * 1.2 = 0.78.
        const float strength = 0.5f * Mathf::Clamp01(1 - height / 5);
        const float radius = std::max(b.extents.x, b.extents.z) * 1.3f * (1 + height * 0.1f);
        // Lifted a little off the ground so that the flat disc does not fight with the surface for
        // the same depth.
        d.AddBlobShadow({b.center.x, groundY + 0.02f, b.center.z}, radius, strength);
    }
    d.EndView();
}

std::vector<uint8_t> RenderSystem::RenderToPixels(int width, int height) {
    if (!device_) return {};
    RenderTarget target(width, height);
    target.Bind();
    // Cameras and the UI measure against the screen; for this frame the screen is the target.
    const int sw = Screen::width, sh = Screen::height;
    Screen::width = target.width();
    Screen::height = target.height();
    DrawFrame(target.width(), target.height());
    // The pixels are read while the target is still bound, and the screen size is put back
    // afterwards so that later code measures against the window again.
    std::vector<uint8_t> px = target.ReadPixels();
    RenderTarget::Unbind();
    Screen::width = sw;
    Screen::height = sh;
    return px;
}

bool RenderSystem::CaptureScreenshot(const std::string& path, int width, int height) {
    if (!device_) {
        Debug::LogError("{}: cannot take screenshot '{}': no graphics context", kRenderLog, path);
        return false;
    }
    std::vector<uint8_t> px = RenderToPixels(width, height);
    return WritePng(path, std::max(1, width), std::max(1, height), px);
}

std::shared_ptr<Texture2D> RenderSystem::LoadSprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    std::shared_ptr<Texture2D> tex;
    if (!SafeSpriteName(name)) {
        Debug::LogError("{}: sprite name \"{}\" is not a path below content/images/", kRenderLog, name);
    } else {
        tex = Texture2D::LoadFromFile(Application::dataPath() + "/images/" + name + ".png");
    }
    // A null result is cached too, so a refused name or a failed load is not tried again, or its
    // refusal logged again, on every request. The cache holds a shared reference, which keeps a
    // loaded sprite alive after its users let go.
    sprites_.emplace(name, tex);
    return tex;
}

}  // namespace engine
