// Internal to engine/render: GLSL sources. Bodies keep to the GLSL ES 3.00 subset; only the version line
// differs between desktop (330 core) and phones (300 es), and RenderDevice prepends it.
#pragma once

namespace engine::shaders {

// Attribute locations shared by the C++ side and the sources.
enum : unsigned {
    kPosition = 0,
    kNormal = 1,
    kColor = 2,
    kUV = 3,
    kInstanceModel = 4,  // 4..7, one column each
    kInstanceColor = 8,
    kMode = 4,  // dynamic batches reuse slot 4 for the per-vertex mode
    kClip = 5,
};

// Lighting is worked out per vertex (Gouraud): under one directional light that is exact for the flat faces
// most primitives are made of, and it keeps the per-pixel work - which dominates on a software rasteriser -
// small. Fog follows the depth along the view direction,
// which is linear in position, so its unclamped factor interpolates exactly between vertices (a long road box
// with vertices only at its ends fogs correctly) and the pixel only clamps and blends.
inline constexpr const char* kFogVertex = R"(
uniform vec4 uDepthRow;   // world position -> depth in front of the camera
uniform vec2 uFogRange;   // start, end; fog off when end <= start
// Above 1 for no fog, 0 and below for all fog; clamp after interpolating.
float FogLinear(vec3 worldPos) {
    if (uFogRange.y <= uFogRange.x) return 2.0;
    float depth = dot(uDepthRow, vec4(worldPos, 1.0));
    return (uFogRange.y - depth) / (uFogRange.y - uFogRange.x);
}
)";

inline constexpr const char* kFogFragment = R"(
uniform vec4 uFogColor;
vec3 ApplyFog(vec3 c, float fog) { return mix(uFogColor.rgb, c, clamp(fog, 0.0, 1.0)); }
)";

inline constexpr const char* kLitDefine = "#define BT_LIT 1\n";

// Meshes; lit when BT_LIT is defined.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uLightDir;     // direction the light travels, normalised
uniform vec3 uLightColor;   // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec4 vColor;
out float vFog;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 w = model * vec4(aPosition, 1.0);
    vec4 base = aColor * iColor;
#ifdef BT_LIT
    // For a rotation-and-scale matrix the inverse transpose is the matrix with each column divided by its
    // squared length; that is exact for every TRS and close enough for the slight shear of nested scales.
    vec3 s = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(s, vec3(1e-12))));
    float lambert = max(dot(n, -uLightDir), 0.0);
    // Hemisphere ambient: faces turned up get the sky's share, faces turned down the ground's.
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    // A faint rim keeps silhouettes of same-coloured primitives apart. It is taken against the view direction
    // rather than the direction to each vertex, so a large flat face gets one even value instead of a gradient
    // between its far-apart corners.
    float f = 1.0 - max(dot(n, -uDepthRow.xyz), 0.0);
    float rim = f * f * f * 0.22;
    vColor = vec4(base.rgb * (ambient + uLightColor * lambert) + vec3(rim) * (ambient + uLightColor * 0.5), base.a);
#else
    vColor = base;
#endif
    vFog = FogLinear(w.xyz);
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec4 vColor;
in float vFog;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vec4(ApplyFog(vColor.rgb, vFog), vColor.a);
}
)";

// Particles, lines, text meshes, sprites and blob shadows: pre-transformed world triangles.
// Modes: 0 solid, 1 RGBA texture, 2 distance-field text, 3 soft disc (uv 0..1 across the quad).
inline constexpr const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in float aMode;
uniform mat4 uViewProj;
out float vFog;
out vec4 vColor;
out vec2 vUV;
flat out int vMode;
void main() {
    vFog = FogLinear(aPosition);
    vColor = aColor;
    vUV = aUV;
    vMode = int(aMode + 0.5);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Shared by the world and 2D fragment shaders: the colour of a dynamic vertex for its mode. Both textures are
// sampled before branching so derivatives stay defined.
inline constexpr const char* kShadeDynamic = R"(
uniform sampler2D uTexture;
uniform sampler2D uFont;
vec4 ShadeDynamic(vec4 color, vec2 uv, int mode) {
    vec4 t = texture(uTexture, uv);
    float d = texture(uFont, uv).r;
    float w = max(fwidth(d) * 0.75, 1e-3);
    if (mode == 1) return color * t;
    if (mode == 2) return vec4(color.rgb, color.a * smoothstep(0.5 - w, 0.5 + w, d));
    if (mode == 3) {
        float r = length(uv * 2.0 - 1.0);
        return vec4(color.rgb, color.a * (1.0 - smoothstep(0.0, 1.0, r)));
    }
    return color;
}
)";

inline constexpr const char* kWorldFragment = R"(
in float vFog;
in vec4 vColor;
in vec2 vUV;
flat in int vMode;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 c = ShadeDynamic(vColor, vUV, vMode);
    if (c.a <= 0.002) discard;
    oColor = vec4(ApplyFog(c.rgb, vFog), c.a);
}
)";

// Screen-space 2D (UI and overlay): pixel coordinates, y up, a clip rectangle per vertex.
inline constexpr const char* k2DVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in float aMode;
layout(location = 5) in vec4 aClip;   // xMin, yMin, xMax, yMax in pixels
uniform vec2 uTargetSize;
out vec4 vColor;
out vec2 vUV;
out vec2 vPixel;
flat out vec4 vClip;
flat out int vMode;
void main() {
    vColor = aColor;
    vUV = aUV;
    vPixel = aPosition;
    vClip = aClip;
    vMode = int(aMode + 0.5);
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* k2DFragment = R"(
in vec4 vColor;
in vec2 vUV;
in vec2 vPixel;
flat in vec4 vClip;
flat in int vMode;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 c = ShadeDynamic(vColor, vUV, vMode);
    if (vPixel.x < vClip.x || vPixel.y < vClip.y || vPixel.x > vClip.z || vPixel.y > vClip.w) discard;
    oColor = c;
}
)";

// Background gradient: ground colour below the horizon, horizon to zenith above it.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(dir.y, 0.6))
                          : mix(uSkyHorizon, uSkyGround, clamp(-dir.y * 4.0, 0.0, 1.0));
    oColor = vec4(c, 1.0);
}
)";

}  // namespace engine::shaders
