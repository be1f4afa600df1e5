// RenderDevice: the GL side of drawing a frame. It owns the shader programs, the GPU copies of meshes and the
// streaming buffers, and turns per-view submissions into few draw calls:
// - meshes are instanced, one draw per (mesh, lit/unlit) for opaque colours; the model matrix and colour are
//   per-instance data, so a town of a few hundred primitives costs about a dozen draws;
// - translucent mesh colours (alpha < 1) are drawn after the opaque ones, far to near, runs of the same mesh
//   instanced together;
// - round primitives that cover few pixels are drawn with their coarse version (Mesh::GetCoarsePrimitive);
// - blob shadows, particles, lines, text meshes and sprites are pre-transformed world triangles in one
//   streaming batch, split only where the texture changes;
// - 2D (UI, overlay) is a second streaming batch in pixel space with a clip rectangle per vertex, so clipping
//   breaks no batch.
//
// Order within a view: clear, opaque meshes (near to far), the sky gradient where nothing was drawn,
// translucent meshes (far to near), blob shadows, world batch in submission order. A view is a camera's
// viewport; several views may share a frame.
//
// Needs the graphics context current for its whole life. Not thread-safe (main thread only).
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Environment.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;
class Texture2D;
class Font;

enum class ViewClear { Sky, SolidColor, DepthOnly, Nothing };

struct ViewSetup {
    Matrix4x4 view;  // world to camera space (camera looks along -Z there, the GL convention)
    Matrix4x4 projection;
    Vector3 cameraPosition;
    int x = 0, y = 0, width = 1, height = 1;  // pixel viewport, origin bottom-left
    ViewClear clear = ViewClear::Sky;
    Color background = {0.19f, 0.30f, 0.47f, 1};
};

enum class WorldMode : uint8_t { Solid = 0, Texture = 1, Text = 2, SoftDisc = 3 };

struct WorldVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int culled = 0;
    int triangles = 0;
};

class RenderDevice {
  public:
    RenderDevice();
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Starts a frame on the bound framebuffer of `width` x `height` pixels.
    void BeginFrame(int width, int height);
    void SetEnvironment(const Environment& env) { env_ = env; }
    const Environment& environment() const { return env_; }

    void BeginView(const ViewSetup& view);
    const ViewSetup& view() const { return view_; }
    const Matrix4x4& viewProjection() const { return viewProj_; }
    // Queues a mesh; culled against the view frustum by its bounds.
    void DrawMesh(const std::shared_ptr<const Mesh>& mesh, const Matrix4x4& model, Color color, bool lit);
    // A flat soft dark disc on a horizontal plane at `center` (a blob shadow), `strength` its darkness 0..1.
    void AddBlobShadow(Vector3 center, float radius, float strength);
    // World triangles in submission order (each 3 vertices one triangle).
    void AddWorldTriangles(const WorldVertex* vertices, size_t count, WorldMode mode,
                           const Texture2D* texture = nullptr, Font* font = nullptr);
    // Convenience: a quad bottom-left, bottom-right, top-right, top-left.
    void AddWorldQuad(const WorldVertex (&corners)[4], WorldMode mode, const Texture2D* texture = nullptr,
                      Font* font = nullptr);
    // Draws everything queued for the view.
    void EndView();

    // Screen-space batch of the frame (pixel coordinates of the whole target).
    Draw2D& draw2D() { return draw2D_; }
    // Draws what Draw2D holds and empties it (the UI pass, then the overlay pass).
    void Flush2D();

    const RenderStats& stats() const { return stats_; }
    int frameWidth() const { return frameW_; }
    int frameHeight() const { return frameH_; }

    // Frees GPU copies of meshes that no longer exist (called once per frame by the render system).
    void CollectGarbage();

  private:
    struct GpuMesh;
    struct Batch;
    struct Instance;
    struct WorldBatch;
    struct Program;

    GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    void DrawBackground();
    void FlushMeshes();
    void FlushWorld();
    void SetCommonUniforms(const Program& p);
    void FlushTransparent();
    void DrawInstances(GpuMesh& m, size_t firstInstance, size_t count);
    void UseProgram(const Program& p);

    std::unique_ptr<Program> lit_, unlit_, world_, ui_, sky_;
    Environment env_;
    ViewSetup view_;
    Matrix4x4 viewProj_;
    Vector4 frustum_[6];
    RenderStats stats_;
    int frameW_ = 1, frameH_ = 1;
    uint64_t frameIndex_ = 0;

    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::vector<Batch> batches_;
    std::unordered_map<uint64_t, size_t> batchIndex_;
    std::vector<Instance> transparent_;
    std::vector<float> instanceData_;
    std::vector<WorldVertex> shadowVerts_;
    std::vector<WorldVertex> worldVerts_;
    std::vector<float> worldMode_;
    std::vector<WorldBatch> worldBatches_;

    Draw2D draw2D_;
    unsigned instanceVbo_ = 0, worldVao_ = 0, worldVbo_ = 0, uiVao_ = 0, uiVbo_ = 0, emptyVao_ = 0;
    unsigned whiteTexture_ = 0;
    size_t instanceCapacity_ = 0, worldCapacity_ = 0, uiCapacity_ = 0;
    size_t opaqueInstances_ = 0;  // of the view's upload; the translucent ones follow
    bool skyPending_ = false;
};

}  // namespace engine
