/*
 * Collects the draws of a view and sends them to OpenGL in as few calls as their order allows.
 * BeginFrame clears the target; each view then runs BeginView, any number of draw requests and
 * EndView, and Flush2D puts the 2D layer on top. DrawMesh culls, uploads and queues instances,
 * while shadows and world triangles wait as plain vertices. Queued work holds raw pointers to GPU
 * meshes, textures and fonts, so those must live until EndView. The GL context must be current for
 * these calls.
 */
#include "engine/render/RenderDevice.h"

#include "engine/core/Debug.h"
#include "engine/render/Font.h"
#include "engine/render/GL.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

namespace engine {

namespace {

// GLSL wants the version directive before any other code, so Program puts this in front of the
// joined sources.
constexpr const char* kVersion = "#version 330 core\nprecision highp float;\nprecision highp int;\n";
constexpr size_t kInstanceFloats = 20;  // mat4 + colour
constexpr size_t kWorldFloats = 10;     // position 3, uv 2, colour 4, mode 1
// Round primitives whose bounding sphere is smaller than this on screen are drawn with their coarse version:
// below it the facets are a few pixels wide either way, and distant lamps, heads and wheels would otherwise
// be most of the frame's triangles.
constexpr float kCoarseBelowPixels = 30;

// Returns a shader name the caller must delete. On failure the shader is deleted first and the
// driver's log, cut to fit the buffer, goes into the exception.
unsigned Compile(GLenum type, const std::string& src, const char* what) {
    unsigned s = gl::CreateShader(type);
    const char* p = src.c_str();
    gl::ShaderSource(s, 1, &p, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        gl::DeleteShader(s);
        throw std::runtime_error(std::string("shader '") + what + "' failed to compile: " + log);
    }
    return s;
}

// View frustum planes (a, b, c, d with the normal pointing inwards) from a view-projection matrix.
void ExtractFrustum(const Matrix4x4& m, Vector4 (&planes)[6]) {
    // Matrices are indexed column first, so a row is gathered across the four columns. A point is
    // inside when -w <= x <= w, and likewise for y and z; w + x >= 0 is row 3 plus row 0, and w -
    // x >= 0 is row 3 minus row 0.
    auto row = [&](int r) { return Vector4{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vector4 a, Vector4 b, float s) {
        return Vector4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
    };
    planes[0] = add(r3, r0, 1);
    planes[1] = add(r3, r0, -1);
    planes[2] = add(r3, r1, 1);
    planes[3] = add(r3, r1, -1);
    planes[4] = add(r3, r2, 1);
    planes[5] = add(r3, r2, -1);
    // With unit normals a plane gives a distance in world units, which DrawMesh can compare with a
    // radius.
    for (auto& p : planes) {
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 0) p = {p.x / len, p.y / len, p.z / len, p.w / len};
    }
}

}  // namespace

// A linked program with its uniform locations. A uniform the program does not use has location -1,
// which GL ignores when it is set, so the same setup code serves programs with different uniforms.
struct RenderDevice::Program {
    unsigned id = 0;
    int viewProj = -1, cameraPos = -1, fogColor = -1, fogRange = -1, lightDir = -1, lightColor = -1,
        ambientSky = -1, ambientGround = -1, depthRow = -1, texture = -1, font = -1, targetSize = -1,
        invViewProj = -1, skyTop = -1, skyHorizon = -1, skyGround = -1;

    Program(const char* name, std::initializer_list<const char*> vs, std::initializer_list<const char*> fs) {
        std::string v = kVersion, f = kVersion;
        for (const char* s : vs) v += s;
        for (const char* s : fs) f += s;
        unsigned a = Compile(GL_VERTEX_SHADER, v, name), b = Compile(GL_FRAGMENT_SHADER, f, name);
        id = gl::CreateProgram();
        gl::AttachShader(id, a);
        gl::AttachShader(id, b);
        gl::LinkProgram(id);
        // The linked program no longer needs these names; GL frees a shader once it is no longer
        // attached either.
        gl::DeleteShader(a);
        gl::DeleteShader(b);
        GLint ok = 0;
        gl::GetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            gl::GetProgramInfoLog(id, sizeof log, nullptr, log);
            throw std::runtime_error(std::string("shader '") + name + "' failed to link: " + log);
        }
        auto u = [&](const char* n) { return gl::GetUniformLocation(id, n); };
        viewProj = u("uViewProj");
        cameraPos = u("uCameraPos");
        fogColor = u("uFogColor");
        fogRange = u("uFogRange");
        lightDir = u("uLightDir");
        lightColor = u("uLightColor");
        ambientSky = u("uAmbientSky");
        ambientGround = u("uAmbientGround");
        depthRow = u("uDepthRow");
        texture = u("uTexture");
        font = u("uFont");
        targetSize = u("uTargetSize");
        invViewProj = u("uInvViewProj");
        skyTop = u("uSkyTop");
        skyHorizon = u("uSkyHorizon");
        skyGround = u("uSkyGround");
        // glUniform acts on the program in use. Sampler units are stored in the program, so
        // setting them once is enough: unit 0 for textures and unit 1 for fonts, as FlushWorld and
        // Flush2D bind them.
        gl::UseProgram(id);
        if (texture >= 0) gl::Uniform1i(texture, 0);
        if (font >= 0) gl::Uniform1i(font, 1);
    }
    ~Program() {
        if (GraphicsContext::current()) gl::DeleteProgram(id);
    }
};

// The GPU copy of one mesh. The owner is weak so that this cache does not keep meshes alive; an
// expired owner tells CollectGarbage to free the copy. The coarse mesh is held strongly, so it
// lives at least as long as this entry.
struct RenderDevice::GpuMesh {
    std::weak_ptr<const Mesh> owner;
    std::shared_ptr<const Mesh> coarse;  // fewer facets for when it covers few pixels (primitives only)
    uint64_t version = 0;
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    Bounds bounds;
    ~GpuMesh() {
        if (!GraphicsContext::current()) return;  // the names went with their context
        gl::DeleteVertexArrays(1, &vao);
        gl::DeleteBuffers(1, &vbo);
        gl::DeleteBuffers(1, &ibo);
    }
};

// One translucent draw. These are kept singly and not in batches, because they must be sorted by
// distance across all meshes.
struct RenderDevice::Instance {
    GpuMesh* mesh;
    float data[kInstanceFloats];
    float depth;  // for the translucent sort
    bool lit;
};

// The opaque instances of one mesh with one lighting choice. data and depth run in parallel: entry
// i of depth belongs to the 20 floats from i * 20.
struct RenderDevice::Batch {
    GpuMesh* mesh;
    bool lit;
    std::vector<float> data;   // kInstanceFloats per instance
    std::vector<float> depth;  // squared distance of each instance from the camera
    float minDepth = 0;
    size_t first = 0;  // first instance in the view's upload
};

// A run of vertices in worldVerts_ drawn by one call. It has one slot for a texture and one for a
// font, because the shader mode is stored in each vertex.
struct RenderDevice::WorldBatch {
    const Texture2D* texture;
    Font* font;
    size_t first, count;
};

RenderDevice::RenderDevice() {
    using namespace shaders;
    // Lit and unlit are built from the same mesh sources; the define goes in front so that the
    // code after it sees it.
    lit_ = std::make_unique<Program>("lit",
                                     std::initializer_list<const char*>{kLitDefine, kFogVertex, kMeshVertex},
                                     std::initializer_list<const char*>{kFogFragment, kMeshFragment});
    unlit_ = std::make_unique<Program>("unlit", std::initializer_list<const char*>{kFogVertex, kMeshVertex},
                                       std::initializer_list<const char*>{kFogFragment, kMeshFragment});
    world_ = std::make_unique<Program>(
        "world", std::initializer_list<const char*>{kFogVertex, kWorldVertex},
        std::initializer_list<const char*>{kFogFragment, kShadeDynamic, kWorldFragment});
    ui_ = std::make_unique<Program>("2d", std::initializer_list<const char*>{k2DVertex},
                                    std::initializer_list<const char*>{kShadeDynamic, k2DFragment});
    sky_ = std::make_unique<Program>("sky", std::initializer_list<const char*>{kSkyVertex},
                                     std::initializer_list<const char*>{kSkyFragment});

    // Has no vertex array of its own: the instance attributes of each mesh's vertex array point
    // into it.
    gl::GenBuffers(1, &instanceVbo_);
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes, as in DrawBackground.
    gl::GenVertexArrays(1, &emptyVao_);

    // World batch: position, uv, colour, mode.
    gl::GenVertexArrays(1, &worldVao_);
    gl::GenBuffers(1, &worldVbo_);
    gl::BindVertexArray(worldVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, worldVbo_);
    // The offsets below count floats in the order FlushWorld writes them: 0, 3, 5 and 9 in a
    // stride of 10, which is 40 bytes. Change both places together.
    const GLsizei ws = kWorldFloats * sizeof(float);
    gl::EnableVertexAttribArray(kPosition);
    gl::VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, ws, reinterpret_cast<void*>(0));
    gl::EnableVertexAttribArray(kUV);
    gl::VertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, ws, reinterpret_cast<void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(kColor);
    gl::VertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, ws, reinterpret_cast<void*>(5 * sizeof(float)));
    gl::EnableVertexAttribArray(kMode);
    gl::VertexAttribPointer(kMode, 1, GL_FLOAT, GL_FALSE, ws, reinterpret_cast<void*>(9 * sizeof(float)));

    // 2D batch: position, uv, colour, mode, clip.
    gl::GenVertexArrays(1, &uiVao_);
    gl::GenBuffers(1, &uiVbo_);
    gl::BindVertexArray(uiVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // The attributes below take 2 + 2 + 4 + 1 + 4 = 13 floats, with the clip rectangle starting at
    // float 9. Draw2D has to write its vertices in this order.
    const GLsizei us = Draw2D::kFloatsPerVertex * sizeof(float);
    gl::EnableVertexAttribArray(kPosition);
    gl::VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(0));
    gl::EnableVertexAttribArray(kUV);
    gl::VertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(2 * sizeof(float)));
    gl::EnableVertexAttribArray(kColor);
    gl::VertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(4 * sizeof(float)));
    gl::EnableVertexAttribArray(kMode);
    gl::VertexAttribPointer(kMode, 1, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(8 * sizeof(float)));
    gl::EnableVertexAttribArray(kClip);
    gl::VertexAttribPointer(kClip, 4, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(9 * sizeof(float)));
    gl::BindVertexArray(0);

    // Bound wherever a batch has no texture of a kind, so samplers never read an incomplete texture.
    gl::GenTextures(1, &whiteTexture_);
    gl::BindTexture(GL_TEXTURE_2D, whiteTexture_);
    const uint8_t white[4] = {255, 255, 255, 255};
    // The default minifying filter reads mipmaps, and with only one level given the texture would
    // count as incomplete.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

// The shader programs are not deleted here; they check for a current context in their own
// destructors.
RenderDevice::~RenderDevice() {
    meshes_.clear();
    if (!GraphicsContext::current()) return;  // the names went with their context
    gl::DeleteBuffers(1, &instanceVbo_);
    gl::DeleteBuffers(1, &worldVbo_);
    gl::DeleteBuffers(1, &uiVbo_);
    gl::DeleteVertexArrays(1, &worldVao_);
    gl::DeleteVertexArrays(1, &uiVao_);
    gl::DeleteVertexArrays(1, &emptyVao_);
    gl::DeleteTextures(1, &whiteTexture_);
}

// Sizes are raised to at least 1, so a minimised window does not give an empty target.
void RenderDevice::BeginFrame(int width, int height) {
    frameW_ = std::max(1, width);
    frameH_ = std::max(1, height);
    stats_ = {};
    ++frameIndex_;
    draw2D_.Begin(frameW_, frameH_);
    gl::Viewport(0, 0, frameW_, frameH_);
    // Scissor and write masks also limit glClear, so they are reset before the clear to let it
    // reach the whole frame.
    gl::Disable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Starts a view and drops what the last one queued. The frustum is computed here because DrawMesh
// culls at once, while the drawing itself waits for EndView.
void RenderDevice::BeginView(const ViewSetup& v) {
    view_ = v;
    viewProj_ = v.projection * v.view;
    ExtractFrustum(viewProj_, frustum_);
    // Batches are emptied but kept, so their vectors keep their memory and batchIndex_ stays valid
    // from view to view.
    for (auto& b : batches_) {
        b.data.clear();
        b.depth.clear();
    }
    transparent_.clear();
    shadowVerts_.clear();
    worldVerts_.clear();
    worldMode_.clear();
    worldBatches_.clear();

    gl::Viewport(v.x, v.y, v.width, v.height);
    // The scissor keeps a viewport's clear inside it (a radar camera in a corner must not wipe the frame).
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(v.x, v.y, v.width, v.height);
    // A depth clear does nothing while depth writes are masked off.
    gl::DepthMask(GL_TRUE);
    switch (v.clear) {
        case ViewClear::Sky:
            // The gradient is drawn after the opaque meshes, only where they left the far plane showing.
            gl::Clear(GL_DEPTH_BUFFER_BIT);
            skyPending_ = true;
            break;
        case ViewClear::SolidColor:
            gl::ClearColor(v.background.r, v.background.g, v.background.b, v.background.a);
            gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colours already there, so this view is drawn over earlier ones without being
        // hidden by their depth.
        case ViewClear::DepthOnly:
            gl::Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case ViewClear::Nothing:
            break;
    }
}

// Fills the pixels no opaque mesh covered. The shader gets the inverse view-projection along with
// the three sky colours.
void RenderDevice::DrawBackground() {
    UseProgram(*sky_);
    const Matrix4x4 inv = viewProj_.inverse();
    gl::UniformMatrix4fv(sky_->invViewProj, 1, GL_FALSE, inv.data());
    gl::Uniform3f(sky_->skyTop, env_.skyTop.r, env_.skyTop.g, env_.skyTop.b);
    gl::Uniform3f(sky_->skyHorizon, env_.skyHorizon.r, env_.skyHorizon.g, env_.skyHorizon.b);
    gl::Uniform3f(sky_->skyGround, env_.skyGround.r, env_.skyGround.g, env_.skyGround.b);
    // At the far plane (z = w), kept only where the depth buffer is still clear.
    gl::Enable(GL_DEPTH_TEST);
    // A cleared depth equals the far plane, so the usual GL_LESS would reject the sky everywhere.
    gl::DepthFunc(GL_LEQUAL);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::DepthMask(GL_FALSE);
    gl::BindVertexArray(emptyVao_);
    // One triangle with no vertex buffer: the shader has only the vertex number to work from.
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    gl::DepthMask(GL_TRUE);
    gl::DepthFunc(GL_LESS);
}

// Returns the GPU copy of a mesh, filling it when it is new or out of date. Each copy is a
// separate heap object, so pointers held by batches stay valid as more meshes are added.
RenderDevice::GpuMesh* RenderDevice::Upload(const std::shared_ptr<const Mesh>& mesh) {
    auto& slot = meshes_[mesh.get()];
    // The version catches edits made in place. The owner check catches a new mesh at the address
    // of a dead one, which could even have the same version number.
    if (slot && slot->version == mesh->version() && slot->owner.lock() == mesh) return slot.get();
    // An outdated entry keeps its GL objects and only has its contents replaced below.
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        gl::GenVertexArrays(1, &slot->vao);
        gl::GenBuffers(1, &slot->vbo);
        gl::GenBuffers(1, &slot->ibo);
        gl::BindVertexArray(slot->vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        // Position 3, normal 3, colour 4 and uv 2 make 12 floats, or 48 bytes, in the order the
        // fill loop below writes them.
        const GLsizei stride = 12 * sizeof(float);
        gl::EnableVertexAttribArray(shaders::kPosition);
        gl::VertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(0));
        gl::EnableVertexAttribArray(shaders::kNormal);
        gl::VertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(3 * sizeof(float)));
        gl::EnableVertexAttribArray(shaders::kColor);
        gl::VertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(6 * sizeof(float)));
        gl::EnableVertexAttribArray(shaders::kUV);
        gl::VertexAttribPointer(shaders::kUV, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(10 * sizeof(float)));
        // The vertex array remembers this binding, so the index upload below and later draws only
        // need to bind the vertex array.
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
        // Four attributes carry the columns of the model matrix and the fifth the colour. A
        // divisor of 1 advances them once per instance instead of once per vertex. Their pointers
        // are set in DrawInstances, as they depend on the first instance.
        for (unsigned i = 0; i < 5; ++i) {
            gl::EnableVertexAttribArray(shaders::kInstanceModel + i);
            gl::VertexAttribDivisor(shaders::kInstanceModel + i, 1);
        }
    }
    GpuMesh& g = *slot;
    g.owner = mesh;
    g.coarse = Mesh::CoarseVersionOf(mesh);
    // A mesh that is its own coarse version must not be stored here: the entry would hold its own
    // owner alive, and CollectGarbage could never free it.
    if (g.coarse == mesh) g.coarse.reset();
    g.version = mesh->version();
    g.bounds = mesh->bounds();

    const auto& v = mesh->vertices();
    std::vector<Vector3> computedNormals;
    const std::vector<Vector3>* normals = &mesh->normals();
    // The source mesh is const, so missing normals are worked out on a temporary copy.
    if (normals->size() != v.size()) {
        // Merged meshes often come without normals; light them as if RecalculateNormals had run.
        Mesh copy;
        copy.SetVertices(v);
        for (int s = 0; s < mesh->subMeshCount(); ++s) copy.SetTriangles(mesh->GetIndices(s), s);
        copy.RecalculateNormals();
        computedNormals = copy.normals();
        normals = &computedNormals;
    }
    const auto& colors = mesh->colors();
    const auto& uv = mesh->uv();
    std::vector<float> data;
    data.reserve(v.size() * 12);
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector3 n = (*normals)[i];
        // Colours and uvs count only if there is one for each vertex; otherwise white and zero
        // stand in, which also avoids reading past a shorter list.
        const Color c = colors.size() == v.size() ? colors[i] : Color::white();
        const Vector2 t = uv.size() == v.size() ? uv[i] : Vector2{};
        data.insert(data.end(), {v[i].x, v[i].y, v[i].z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, t.x, t.y});
    }
    const std::vector<uint32_t> idx = mesh->triangles();
    g.indexCount = static_cast<int>(idx.size());
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                   GL_STATIC_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                   idx.data(), GL_STATIC_DRAW);
    return &g;
}

// Queues one instance for EndView; nothing is drawn yet. EndView reads the GPU buffers as they are
// then, so changing a mesh and drawing it again within a view also changes its earlier instances.
void RenderDevice::DrawMesh(const std::shared_ptr<const Mesh>& mesh, const Matrix4x4& m, Color color,
                            bool lit) {
    if (!mesh || mesh->indexCount() == 0) return;
    // Sphere test of the bounds against the frustum, in world space.
    const Bounds& b = mesh->bounds();
    const Vector3 c = m.MultiplyPoint3x4(b.center);
    const Vector3 ex = m.MultiplyVector({b.extents.x, 0, 0}), ey = m.MultiplyVector({0, b.extents.y, 0}),
                  ez = m.MultiplyVector({0, 0, b.extents.z});
    // No corner of the box can lie farther from the centre than the three transformed half-axes
    // laid end to end. The sphere is generous: an unscaled unit cube gets 1.5 where 0.87 would do,
    // so a visible mesh is not culled.
    const float r = ex.magnitude() + ey.magnitude() + ez.magnitude();
    for (const auto& p : frustum_)
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) {
            ++stats_.culled;
            return;
        }
    // Comes after culling, so a mesh is not uploaded until it may be seen.
    GpuMesh* g = Upload(mesh);
    if (g->coarse) {
        // Radius on screen in pixels; clip w is the distance for perspective and 1 for orthographic views.
        const float w =
            viewProj_.m[0][3] * c.x + viewProj_.m[1][3] * c.y + viewProj_.m[2][3] * c.z + viewProj_.m[3][3];
        // With a projection scale of 1.732, a view 1080 high and radius 1, a mesh 50 away gives
        // 1.732 / 50 * 540 = 18.7 pixels and is drawn coarse; at 20 it gives 46.8 and stays fine.
        // A centre behind the camera has its w raised to the small floor, so the result is huge
        // and the full mesh is kept.
        const float px = r * std::fabs(view_.projection.m[1][1]) / std::max(w, 1e-4f) * view_.height * 0.5f;
        if (px < kCoarseBelowPixels) g = Upload(g->coarse);
    }
    ++stats_.meshInstances;
    // Counts the mesh actually chosen, so coarse versions lower the figure.
    stats_.triangles += g->indexCount / 3;
    if (color.a < 0.999f) {
        Instance in{};
        in.mesh = g;
        std::memcpy(in.data, m.data(), 16 * sizeof(float));
        in.data[16] = color.r, in.data[17] = color.g, in.data[18] = color.b, in.data[19] = color.a;
        // The squared distance sorts the same way as the distance and saves a square root.
        in.depth = (c - view_.cameraPosition).sqrMagnitude();
        in.lit = lit;
        transparent_.push_back(in);
        return;
    }
    // Shifting frees the low bit for the lit flag, so one mesh has separate lit and unlit batches:
    // address 0x1000 gives 0x2000 unlit and 0x2001 lit.
    const uint64_t key = (reinterpret_cast<uintptr_t>(g) << 1) | (lit ? 1u : 0u);
    auto it = batchIndex_.find(key);
    if (it == batchIndex_.end()) {
        // Stores a position and not a pointer, since adding batches may move them.
        it = batchIndex_.emplace(key, batches_.size()).first;
        batches_.push_back({g, lit, {}, {}});
    }
    Batch& batch = batches_[it->second];
    const float depth = (c - view_.cameraPosition).sqrMagnitude();
    // An empty depth list means this is the first instance of the view, so the minimum left from
    // an earlier view is replaced.
    batch.minDepth = batch.depth.empty() ? depth : std::min(batch.minDepth, depth);
    batch.depth.push_back(depth);
    batch.data.insert(batch.data.end(), m.data(), m.data() + 16);
    batch.data.insert(batch.data.end(), {color.r, color.g, color.b, color.a});
}

// Queues a flat quad at the height of c with sides of twice the radius. Strength becomes the alpha
// of black, limited to 1. FlushWorld draws these before the other world triangles, whatever the
// order of the calls.
void RenderDevice::AddBlobShadow(Vector3 c, float radius, float strength) {
    if (radius <= 0 || strength <= 0) return;
    const Color col{0, 0, 0, Mathf::Clamp01(strength)};
    const WorldVertex q[4] = {{{c.x - radius, c.y, c.z - radius}, {0, 0}, col},
                              {{c.x + radius, c.y, c.z - radius}, {1, 0}, col},
                              {{c.x + radius, c.y, c.z + radius}, {1, 1}, col},
                              {{c.x - radius, c.y, c.z + radius}, {0, 1}, col}};
    for (int i : {0, 1, 2, 0, 2, 3}) shadowVerts_.push_back(q[i]);
}

void RenderDevice::AddWorldTriangles(const WorldVertex* v, size_t count, WorldMode mode,
                                     const Texture2D* texture, Font* font) {
    // Drops a trailing incomplete triangle: 7 vertices become 6. A leftover vertex would shift
    // every triangle after it in the shared buffer.
    count -= count % 3;
    if (!v || count == 0) return;
    // A texture or font the mode does not use is forgotten, so it cannot split a batch.
    if (mode != WorldMode::Texture) texture = nullptr;
    if (mode != WorldMode::Text) font = nullptr;
    const size_t first = worldVerts_.size();
    bool merged = false;
    if (!worldBatches_.empty()) {
        WorldBatch& b = worldBatches_.back();
        // Joins the last batch if neither slot would need two different values. Soft discs, then
        // texture A, then text in font F share one batch; texture B after them starts a new one.
        // Only the last batch is tried, because these triangles blend and have to keep their
        // order.
        if ((!texture || !b.texture || b.texture == texture) && (!font || !b.font || b.font == font)) {
            if (texture) b.texture = texture;
            if (font) b.font = font;
            b.count += count;
            merged = true;
        }
    }
    if (!merged) worldBatches_.push_back({texture, font, first, count});
    worldVerts_.insert(worldVerts_.end(), v, v + count);
    // One mode per vertex, kept in step with worldVerts_, so a single draw can mix modes.
    worldMode_.insert(worldMode_.end(), count, static_cast<float>(mode));
}

void RenderDevice::AddWorldQuad(const WorldVertex (&q)[4], WorldMode mode, const Texture2D* texture,
                                Font* font) {
    const WorldVertex tri[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
    AddWorldTriangles(tri, 6, mode, texture, font);
}

void RenderDevice::UseProgram(const Program& p) { gl::UseProgram(p.id); }

// Sends the view and environment values the shaders share. It runs while a view is flushed, so
// changes to the environment made before EndView affect everything queued in that view.
void RenderDevice::SetCommonUniforms(const Program& p) {
    UseProgram(p);
    gl::UniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj_.data());
    gl::Uniform3f(p.cameraPos, view_.cameraPosition.x, view_.cameraPosition.y, view_.cameraPosition.z);
    gl::Uniform4f(p.fogColor, env_.fogColor.r, env_.fogColor.g, env_.fogColor.b, 1);
    // Depth in front of the camera: minus the view matrix's z row (camera space looks along -Z).
    const Matrix4x4& vm = view_.view;
    // The dot product of this row with a world point gives its depth. With an identity view, a
    // point at z = -5 gets 5.
    gl::Uniform4f(p.depthRow, -vm.m[0][2], -vm.m[1][2], -vm.m[2][2], -vm.m[3][2]);
    if (env_.fog)
        gl::Uniform2f(p.fogRange, env_.fogStart, env_.fogEnd);
    else
        gl::Uniform2f(p.fogRange, 0, 0);
    if (p.lightDir >= 0) {
        // A zero vector has no direction to normalise, so the light then shines straight down.
        const Vector3 d =
            env_.lightDirection.sqrMagnitude() > 0 ? env_.lightDirection.normalized() : Vector3::down();
        const float k = std::max(0.0f, env_.lightIntensity);
        gl::Uniform3f(p.lightDir, d.x, d.y, d.z);
        gl::Uniform3f(p.lightColor, env_.lightColor.r * k, env_.lightColor.g * k, env_.lightColor.b * k);
        gl::Uniform3f(p.ambientSky, env_.ambientSky.r, env_.ambientSky.g, env_.ambientSky.b);
        gl::Uniform3f(p.ambientGround, env_.ambientGround.r, env_.ambientGround.g, env_.ambientGround.b);
    }
}

// Draws a range of the uploaded instances with one mesh. GL 3.3 has no call that starts at a given
// instance, so the attribute pointers are moved instead: for first = 3 the matrix begins at 3 * 20
// * 4 = 240 bytes and the colour at 304. The vertex array and the buffer must be bound before the
// pointers are set, because GL records both.
void RenderDevice::DrawInstances(GpuMesh& m, size_t first, size_t count) {
    gl::BindVertexArray(m.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    for (unsigned i = 0; i < 5; ++i)
        gl::VertexAttribPointer(shaders::kInstanceModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>((first * kInstanceFloats + i * 4) * sizeof(float)));
    gl::DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(count));
    ++stats_.drawCalls;
}

// Uploads the translucent instances too, so it has to run before FlushTransparent even if nothing
// opaque was queued.
void RenderDevice::FlushMeshes() {
    // One upload for every instance of the view: opaque batches first, each sorted near to far so the depth
    // test rejects hidden pixels before they are shaded, then the translucent ones far to near.
    instanceData_.clear();
    // Sorts indices and then copies, so each 20-float record moves only once.
    std::vector<uint32_t> order;
    for (auto& b : batches_) {
        b.first = instanceData_.size() / kInstanceFloats;
        const size_t n = b.depth.size();
        order.resize(n);
        for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
        std::sort(order.begin(), order.end(),
                  [&](uint32_t x, uint32_t y) { return b.depth[x] < b.depth[y]; });
        for (uint32_t i : order)
            instanceData_.insert(instanceData_.end(), b.data.begin() + i * kInstanceFloats,
                                 b.data.begin() + (i + 1) * kInstanceFloats);
    }
    // A stable sort keeps instances at equal distance in the order they were submitted, so they do
    // not swap from frame to frame.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Instance& x, const Instance& y) { return x.depth > y.depth; });
    // Translucent instance i sits at this offset plus i in the buffer; FlushTransparent counts on
    // that.
    opaqueInstances_ = instanceData_.size() / kInstanceFloats;
    for (const auto& t : transparent_)
        instanceData_.insert(instanceData_.end(), t.data, t.data + kInstanceFloats);
    if (instanceData_.empty()) return;

    gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t bytes = instanceData_.size() * sizeof(float);
    // Grows at least twofold, so a slowly growing scene does not resize the buffer in every view.
    // With 8000 bytes held and 8080 needed, it becomes 16000.
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    // Orphan the old storage so the driver need not wait for the previous view's draws.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceData_.data());

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::DepthMask(GL_TRUE);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);  // clockwise front faces, see Mesh.h
    gl::Disable(GL_BLEND);

    // Nearest batches first, for the same reason as the sort within them.
    std::vector<const Batch*> drawOrder;
    // Batches left from earlier views may have no instances in this one.
    for (const auto& b : batches_)
        if (!b.depth.empty()) drawOrder.push_back(&b);
    std::sort(drawOrder.begin(), drawOrder.end(), [](const Batch* x, const Batch* y) {
        if (x->lit != y->lit) return x->lit;  // one program switch
        return x->minDepth < y->minDepth;
    });
    const Program* current = nullptr;
    for (const Batch* b : drawOrder) {
        const Program& p = b->lit ? *lit_ : *unlit_;
        // Uniforms belong to the program and stay the same through the view, so they are sent only
        // when the program changes.
        if (current != &p) SetCommonUniforms(p), current = &p;
        DrawInstances(*b->mesh, b->first, b->depth.size());
    }
}

// Blends the translucent instances that FlushMeshes has sorted and uploaded. Their depth is tested
// but not written, so opaque meshes hide them while they do not cut each other out.
void RenderDevice::FlushTransparent() {
    if (transparent_.empty()) return;
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage. Drawing alpha 0.5 over an opaque
    // pixel gives 0.5 + 0.5 = 1, where the colour factors would leave 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    const Program* current = nullptr;
    for (size_t i = 0; i < transparent_.size();) {
        size_t j = i + 1;
        // Only neighbours in the sorted list share a draw call, since joining others would break
        // the far-to-near order. Meshes A, A, B, A take three calls.
        while (j < transparent_.size() && transparent_[j].mesh == transparent_[i].mesh &&
               transparent_[j].lit == transparent_[i].lit)
            ++j;
        const Program& p = transparent_[i].lit ? *lit_ : *unlit_;
        if (current != &p) SetCommonUniforms(p), current = &p;
        DrawInstances(*transparent_[i].mesh, opaqueInstances_ + i, j - i);
        i = j;
    }
    gl::DepthMask(GL_TRUE);
}

// Puts shadows and world triangles in one buffer, shadows first, and draws them without writing
// depth. World batches are not sorted by distance: they blend in the order they were added.
void RenderDevice::FlushWorld() {
    const size_t shadowCount = shadowVerts_.size();
    const size_t total = shadowCount + worldVerts_.size();
    if (total == 0) return;
    std::vector<float> data;
    data.reserve(total * kWorldFloats);
    auto put = [&](const WorldVertex& v, float mode) {
        data.insert(data.end(), {v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y, v.color.r,
                                 v.color.g, v.color.b, v.color.a, mode});
    };
    for (const auto& v : shadowVerts_) put(v, static_cast<float>(WorldMode::SoftDisc));
    for (size_t i = 0; i < worldVerts_.size(); ++i) put(worldVerts_[i], worldMode_[i]);

    gl::BindVertexArray(worldVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, worldVbo_);
    const size_t bytes = data.size() * sizeof(float);
    if (bytes > worldCapacity_) worldCapacity_ = std::max(bytes, worldCapacity_ * 2);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(worldCapacity_), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());

    SetCommonUniforms(*world_);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    // Flat quads should show from both sides, whichever way their corners run.
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, whiteTexture_);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, whiteTexture_);
    if (shadowCount) {
        // Shadows lie on the ground: pull them towards the camera a little so they win the depth test.
        gl::Enable(GL_POLYGON_OFFSET_FILL);
        gl::PolygonOffset(-1, -4);
        gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(shadowCount));
        ++stats_.drawCalls;
        // Turned off again so that the world batches below keep their true depth.
        gl::Disable(GL_POLYGON_OFFSET_FILL);
    }
    for (const auto& b : worldBatches_) {
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, b.texture ? b.texture->GetNativeTexture() : whiteTexture_);
        gl::ActiveTexture(GL_TEXTURE1);
        gl::BindTexture(GL_TEXTURE_2D, b.font ? b.font->GetNativeTexture() : whiteTexture_);
        // Batch positions count from the start of worldVerts_, so the shadows ahead of it are
        // added. With 2 shadows, or 12 vertices, a batch at 6 starts at vertex 18.
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(shadowCount + b.first),
                       static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
    }
    gl::ActiveTexture(GL_TEXTURE0);
    gl::DepthMask(GL_TRUE);
}

// Draws what the view queued, in an order that matters. The sky follows the opaque meshes, so
// covered pixels are not shaded twice, but comes before the translucent ones: they leave no depth,
// and the sky would paint over them.
void RenderDevice::EndView() {
    FlushMeshes();
    if (skyPending_) {
        DrawBackground();
        skyPending_ = false;
    }
    FlushTransparent();
    FlushWorld();
    gl::BindVertexArray(0);
    gl::Disable(GL_SCISSOR_TEST);
    // Gives the whole frame back, as a view may have covered only a corner.
    gl::Viewport(0, 0, frameW_, frameH_);
}

// Draws the queued 2D layer over the whole frame, in batch order and without a depth test. Call it
// after the last EndView, or later views will cover it.
void RenderDevice::Flush2D() {
    Draw2D& d = draw2D_;
    if (d.data_.empty()) return;
    gl::Viewport(0, 0, frameW_, frameH_);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    UseProgram(*ui_);
    gl::Uniform2f(ui_->targetSize, static_cast<float>(frameW_), static_cast<float>(frameH_));
    gl::BindVertexArray(uiVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const size_t bytes = d.data_.size() * sizeof(float);
    // Grows like the other stream buffers, at least doubling when it is too small.
    if (bytes > uiCapacity_) uiCapacity_ = std::max(bytes, uiCapacity_ * 2);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiCapacity_), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), d.data_.data());
    for (const auto& b : d.batches_) {
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, b.texture ? b.texture->GetNativeTexture() : whiteTexture_);
        gl::ActiveTexture(GL_TEXTURE1);
        gl::BindTexture(GL_TEXTURE_2D, b.font ? b.font->GetNativeTexture() : whiteTexture_);
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
    }
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(0);
    gl::DepthMask(GL_TRUE);
    // Emptied here so that a second flush in the same frame does not draw the layer twice.
    d.Clear();
}

// Every 120th frame, frees the GPU copies of meshes that no longer exist. Call it outside
// BeginView and EndView, because queued instances point at these copies. A coarse mesh held only
// by an erased entry expires with it and goes in this pass or a later one.
void RenderDevice::CollectGarbage() {
    if (frameIndex_ % 120 != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();)
        if (it->second->owner.expired())
            it = meshes_.erase(it);
        else
            ++it;
    // Batches point at GPU meshes; drop them with the meshes they may name.
    batches_.clear();
    // Goes together with batches_: its positions would be out of range, and a new GPU mesh could
    // get a freed address and match an old key.
    batchIndex_.clear();
}

}  // namespace engine
