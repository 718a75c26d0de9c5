#include "engine/render/gl_renderer.h"

#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_target.h"
#include "engine/render/scene_batcher.h"
#include "engine/render/shadow_frustum.h"
#include "engine/render/texture.h"
#include "engine/runtime/game_object.h"
#include "engine/window/gl_functions.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace engine {

namespace {
// The scenery's depths are drawn once and kept, so the map can be fine.
constexpr int kShadowSize = 2048;
constexpr float kTapDistance = 15;  // metres: where a view's shadow filter is chosen

// Lighting is worked out per vertex (exact for the flat faces of boxes, smooth enough on the
// round primitives), fog by view depth: a software rasteriser pays for every fragment operation,
// and runs both sides of a branch, so the shadow lookups are chosen per view by compiling the
// program in variants (SHADOW_TAPS: 0, 1 or 4 lookups of the shadow map) rather than by
// branching per pixel.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProj;
uniform vec4 uTint;
uniform vec3 uLightDir;
uniform vec2 uFogRange;
out vec4 vBase;
out float vDiffuse;
out float vFog;
invariant gl_Position;  // the same in every variant, so a depth pass drawn with one holds for all
#if SHADOW_TAPS > 0
out vec3 vShadow;
out float vDepth;
#endif
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vBase = aColor * uTint;
    vDiffuse = max(dot(normalize(uNormalMatrix * aNormal), -uLightDir), 0.0);
    gl_Position = uViewProj * world;
#if SHADOW_TAPS > 0
    vShadow = (uLightViewProj * world).xyz * 0.5 + 0.5;  // orthographic: no division
    vDepth = gl_Position.w;  // the view depth
#endif
    vFog = (gl_Position.w - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001);
})";

const char* kLitFragment = R"(
in vec4 vBase;
in float vDiffuse;
in float vFog;
#if SHADOW_TAPS > 0
in vec3 vShadow;
in float vDepth;
#endif
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFog;        // colour rgb, enabled in a
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec3 uShadowTexel;  // the scenery map's texel in uv, and its bias per unit of slope
out vec4 fragColor;
float Inside(vec3 p) { return float(all(greaterThan(p, vec3(0.0))) && all(lessThan(p, vec3(1.0)))); }
void main() {
    float lit = 1.0;
#if SHADOW_TAPS > 0
    // The bias grows with the slope of the lit face, so that faces the light grazes do not
    // shade themselves; faces turned away are dark already.
    float d = max(vDiffuse, 1e-3);
    float slope = min(sqrt(max(1.0 - d * d, 0.0)) / d, 4.0);
    float shade = 1.0;
#if SHADOW_TAPS == 1
    // Texels smaller than the pixel: one filtered compare (four texels) is smooth.
    shade = texture(uShadowMap, vec3(vShadow.xy, vShadow.z - uShadowTexel.z * (1.0 + slope)));
#elif SHADOW_TAPS == 4
    // Texels the pixel can see, as in the scope or close by: four filtered compares on a rotated
    // grid (sixteen texels) smooth their steps away, wider with the view depth: crisp near, soft far.
    float z = vShadow.z - uShadowTexel.z * (1.0 + slope);
    vec2 o = uShadowTexel.xy * (0.75 + vDepth * 0.02);
    shade = 0.25 * (texture(uShadowMap, vec3(vShadow.xy + vec2(-o.x, -0.4 * o.y), z)) +
                    texture(uShadowMap, vec3(vShadow.xy + vec2(o.x, 0.4 * o.y), z)) +
                    texture(uShadowMap, vec3(vShadow.xy + vec2(0.4 * o.x, -o.y), z)) +
                    texture(uShadowMap, vec3(vShadow.xy + vec2(-0.4 * o.x, o.y), z)));
#endif
    shade = mix(1.0, shade, Inside(vShadow));
    lit = mix(1.0, shade, uShadowStrength);
#endif
    vec3 color = vBase.rgb * (uAmbient + uLightColor * (vDiffuse * lit));
    color = mix(color, uFog.rgb, clamp(vFog, 0.0, 1.0) * uFog.a);
    fragColor = vec4(color, vBase.a);
})";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); })";

const char* kDepthFragment = R"(#version 330 core
void main() {})";

// The sky is drawn after the scenery at the far plane, so the depth test skips every pixel that
// geometry already covers. The view ray is linear across the screen: corner rays interpolate.
const char* kSkyVertex = R"(#version 330 core
uniform vec3 uForward;
uniform vec3 uRight;  // camera right scaled by tan(fov / 2) * aspect
uniform vec3 uUp;     // camera up scaled by tan(fov / 2)
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vDir = uForward + p.x * uRight + p.y * uUp;
    gl_Position = vec4(p, 1.0, 1.0);
})";

const char* kSkyFragment = R"(#version 330 core
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDir);
    float h = dir.y;
    vec3 c = h >= 0.0 ? mix(uHorizon, uTop, sqrt(h)) : mix(uHorizon, uBottom, clamp(-h * 4.0, 0.0, 1.0));
    float sun = max(dot(dir, -uSunDir), 0.0);
    // Powers by squaring: a glow (8) and the disc (512), without pow per pixel.
    float s8 = sun * sun; s8 *= s8; s8 *= s8;
    float s512 = s8 * s8; s512 *= s512; s512 *= s512;
    c += uSunColor * (s512 * 0.8 + s8 * 0.12);
    fragColor = vec4(c, 1.0);
})";

// The 3D view copied onto the window over the rectangle the cameras drew: one plain read per
// window pixel, which the rasteriser does on its fast path.
const char* kStretchVertex = R"(#version 330 core
uniform vec4 uRect;  // the window's rectangle in clip space: x0, y0, x1, y1
uniform vec4 uUv;    // the view's matching rectangle in texture space
out vec2 vUv;
void main() {
    // Two triangles rather than a strip: the rasteriser fills a pair that makes a rectangle as
    // one, on its fastest path.
    const vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(0, 1), vec2(1, 0), vec2(1, 1));
    vec2 corner = corners[gl_VertexID];
    vUv = mix(uUv.xy, uUv.zw, corner);
    gl_Position = vec4(mix(uRect.xy, uRect.zw, corner), 0.0, 1.0);
})";

const char* kStretchFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uView;
out vec4 fragColor;
void main() { fragColor = texture(uView, vUv); })";

// The same triangle at the near plane.
const char* kNearVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    gl_Position = vec4(p, -1.0, 1.0);
})";

// Outside a camera's disc: the nearest depth, so that nothing of the view is drawn there.
const char* kDiscMaskFragment = R"(#version 330 core
uniform vec3 uDisc;  // centre and radius in the buffer's pixels
void main() {
    vec2 d = gl_FragCoord.xy - uDisc.xy;
    if (dot(d, d) < uDisc.z * uDisc.z) discard;
})";

const char* k2DVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

const char* k2DFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; })";

// Panels, bars and the sight's black: colour alone, with no texture to read for every pixel.
const char* k2DColourFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; })";

GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return s;
}

GLuint Link(const char* vs, const char* fs) {
    GLuint p = glCreateProgram();
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
    return p;
}

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    void Upload(const Mesh& m) {
        if (!vao) {
            glGenVertexArrays(1, &vao);
            glGenBuffers(1, &vbo);
            glGenBuffers(1, &ibo);
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        }
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)),
                     m.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                     GL_STATIC_DRAW);
        indexCount = static_cast<GLsizei>(m.indices.size());
    }
    void Release() {
        if (!vao) return;
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
        vao = vbo = ibo = 0;
    }
};

// A scenery batch on the GPU at each of its details; one mesh serves them all when it has no
// round part.
struct GpuBatch {
    std::array<GpuMesh, kPrimitiveDetails> details;
    size_t held = 0;
    uint64_t version = 0;
    const GpuMesh& AtDetail(int detail) const {
        return details[std::min(static_cast<size_t>(std::max(detail, 0)), held - 1)];
    }
    void Update(const StaticBatch& batch) {
        if (version == batch.version) return;
        held = batch.coarser.empty() ? 1 : details.size();
        for (size_t d = 0; d < details.size(); ++d) {
            if (d < held) details[d].Upload(batch.AtDetail(static_cast<int>(d)));
            else details[d].Release();
        }
        version = batch.version;
    }
    void Release() {
        for (GpuMesh& m : details) m.Release();
        held = 0;
        version = 0;
    }
};

struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
};

GLint U(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}
void SetMat4(GLuint p, const char* n, const Matrix4& m) {
    glUniformMatrix4fv(U(p, n), 1, GL_FALSE, glm::value_ptr(m));
}
void SetVec3(GLuint p, const char* n, Vector3 v) {
    glUniform3f(U(p, n), v.x, v.y, v.z);
}
Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}
// The bound texture: sampled with `filter` and clamped at its edges.
void FilteredAndClamped(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

namespace {
// Kept blue first, as the window is: the copy onto the window is then a straight one that the
// rasteriser does on its fast path.
GLuint ColourTexture(int w, int h) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    FilteredAndClamped(GL_LINEAR);
    return t;
}
}  // namespace

// The colour and depth buffer the 3D view is drawn into, at the window's size or a share of it.
// The window itself has no depth buffer: it only receives the finished view and the 2D list over
// it.
struct ViewBuffer {
    GLuint fbo = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
    bool Ensure(int w, int h) {
        if (fbo && w == width && h == height) return true;
        Release();
        glGenFramebuffers(1, &fbo);
        colour = ColourTexture(w, h);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) {
            Release();
            return false;
        }
        width = w;
        height = h;
        return true;
    }
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colour) glDeleteTextures(1, &colour);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = colour = depth = 0;
        width = height = 0;
    }
};

// A depth texture that casters are drawn into from the light, read with filtered comparisons.
struct ShadowMap {
    GLuint fbo = 0, tex = 0;
    int size = 0;
    bool Create(int texels) {
        size = texels;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        // Linear: each lookup compares the four nearest texels and blends them.
        FilteredAndClamped(GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) Release();
        return ok;
    }
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (tex) glDeleteTextures(1, &tex);
        fbo = tex = 0;
    }
};

struct GlRenderer::State {
    // The lit program by its lookups of the shadow map: none, one or four.
    std::array<GLuint, 3> lit{};
    GLuint Lit(int taps) {
        const int t = taps >= 4 ? 4 : taps > 0 ? 1 : 0;
        GLuint& p = lit[static_cast<size_t>(t == 4 ? 2 : t)];
        if (!p) {
            const std::string defines = "#version 330 core\n#define SHADOW_TAPS " + std::to_string(t) + "\n";
            p = Link((defines + kLitVertex).c_str(), (defines + kLitFragment).c_str());
        }
        return p;
    }
    // The lit program's vertex stage with nothing to shade: the depth pass before the lit one.
    GLuint viewDepth = 0;
    GLuint depth = 0, sky = 0, flat = 0, flatColour = 0, stretch = 0, discMask = 0;
    ViewBuffer view;
    bool viewBufferFailed = false;
    GLuint emptyVao = 0;
    std::array<std::array<GpuMesh, 6>, kPrimitiveDetails> primitives;
    std::map<BatchKey, GpuBatch> batches;
    SceneBatcher batcher;
    std::vector<MeshRenderer*> loose;
    // The scenery's depths alone, kept.
    ShadowMap scenery;
    uint64_t sceneryKey = 0;  // what the scenery's map was drawn from; 0: nothing yet
    // The maps the views read: the scenery's with the moving casters drawn over it. There are two:
    // while one is drawn, the views read the other, drawn the frame before, and so need not wait
    // for the rasteriser to finish the new one. A moving caster's shadow is a frame late.
    struct CasterShadows {
        ShadowMap map;
        LightSpace light;         // the scenery's light space it was drawn in
        uint64_t castersKey = 0;  // the scenery and where the moving casters stood; 0: not drawn
        uint64_t sceneryKey = 0;  // the scenery's map it holds
        std::vector<TexelRect> casterTexels;  // the texels the casters wrote
    };
    std::array<CasterShadows, 2> shadows;
    size_t nextShadows = 0;                      // the one to draw when the casters move
    const CasterShadows* shadowRead = nullptr;  // what the views read this frame; none: no shadows
    GLuint vao2d = 0, vbo2d = 0;
    std::unordered_map<uint64_t, GpuTexture> textures;
};

namespace {
double NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

GlRenderer::PassClock::PassClock(RenderStats& stats, RenderPass pass) : stats_(stats), pass_(pass) {
    if (!timePasses) return;
    glFinish();
    start_ = NowMs();
}

GlRenderer::PassClock::~PassClock() {
    if (!timePasses) return;
    glFinish();
    stats_.passMs[static_cast<size_t>(pass_)] += NowMs() - start_;
}

GlRenderer::GlRenderer() : s_(std::make_unique<State>()) {
    s_->viewDepth = Link((std::string("#version 330 core\n#define SHADOW_TAPS 0\n") + kLitVertex).c_str(),
                         kDepthFragment);
    s_->Lit(0);  // a driver that cannot compile it fails here, not in the first frame
    s_->depth = Link(kDepthVertex, kDepthFragment);
    s_->sky = Link(kSkyVertex, kSkyFragment);
    s_->flat = Link(k2DVertex, k2DFragment);
    s_->flatColour = Link(k2DVertex, k2DColourFragment);
    s_->stretch = Link(kStretchVertex, kStretchFragment);
    s_->discMask = Link(kNearVertex, kDiscMaskFragment);
    glGenVertexArrays(1, &s_->emptyVao);
    for (int d = 0; d < kPrimitiveDetails; ++d)
        for (size_t i = 0; i < s_->primitives[0].size(); ++i)
            s_->primitives[static_cast<size_t>(d)][i].Upload(PrimitiveMesh(static_cast<PrimitiveType>(i), d));

    if (!s_->scenery.Create(kShadowSize) || !s_->shadows[0].map.Create(kShadowSize) ||
        !s_->shadows[1].map.Create(kShadowSize)) {
        LogWarn("no shadow map on this driver; drawing without shadows");
        s_->scenery.Release();
        for (auto& shadows : s_->shadows) shadows.map.Release();
    }

    glGenVertexArrays(1, &s_->vao2d);
    glGenBuffers(1, &s_->vbo2d);
    glBindVertexArray(s_->vao2d);
    glBindBuffer(GL_ARRAY_BUFFER, s_->vbo2d);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    for (auto& detail : s_->primitives)
        for (auto& m : detail) m.Release();
    for (auto& [k, m] : s_->batches) m.Release();
    for (auto& [id, t] : s_->textures) glDeleteTextures(1, &t.id);
    s_->scenery.Release();
    for (auto& shadows : s_->shadows) shadows.map.Release();
    glDeleteBuffers(1, &s_->vbo2d);
    glDeleteVertexArrays(1, &s_->vao2d);
    glDeleteVertexArrays(1, &s_->emptyVao);
    s_->view.Release();
    for (GLuint p : s_->lit)
        if (p) glDeleteProgram(p);
    for (GLuint p : {s_->viewDepth, s_->depth, s_->sky, s_->flat, s_->flatColour,
                     s_->stretch, s_->discMask})
        glDeleteProgram(p);
}

namespace {
// How big a primitive is on the buffer being drawn, to choose its detail: pixels per metre at a
// metre's distance from `eye` for a perspective view; pixels per metre anywhere for the light's
// orthographic view.
struct PixelScale {
    float perspective = 0;
    float orthographic = 0;
    float Pixels(float radius, float distance) const {
        return radius * (orthographic > 0 ? orthographic : perspective / std::max(distance, 0.01f));
    }
};

// Primitives wind clockwise seen from outside, and stay so on the buffer (the view's flip of z
// is undone by the projection's); a mirroring transform turns them round.
constexpr GLenum kFrontFace = GL_CW;
void FrontFaceFor(const Matrix4& world, GLenum& current) {
    const GLenum want = glm::determinant(glm::mat3(world)) < 0 ? GL_CCW : kFrontFace;
    if (want != current) glFrontFace(current = want);
}

// Draws the scenery batches and loose renderers with `program`, which has uModel (and, for the
// lit program, uNormalMatrix and uTint); what lies wholly outside `volume` is skipped, what is
// near `eye` goes first, and round primitives are drawn as finely as their size on the buffer
// needs.
template <class Filter>
void DrawGeometry(GlRenderer::State& s, GLuint program, bool lit, const Frustum& volume,
                  Vector3 eye, PixelScale scale, Filter&& include, RenderStats& stats) {
    const GLint model = U(program, "uModel");
    const GLint normal = lit ? U(program, "uNormalMatrix") : -1;
    const GLint tint = lit ? U(program, "uTint") : -1;
    const Matrix4 identity(1.0f);
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(identity));
    if (lit) {
        const glm::mat3 n(1.0f);
        glUniformMatrix3fv(normal, 1, GL_FALSE, glm::value_ptr(n));
        glUniform4f(tint, 1, 1, 1, 1);
    }
    // Nearest batches first, so that the depth test spares the shading of what they hide.
    // A batch far enough away is drawn with its round parts coarser, by the size its largest one
    // would have at the batch's nearest point.
    std::vector<std::pair<float, const GpuMesh*>> order;
    for (auto& [key, gpu] : s.batches) {
        if (!include(key.layer, key.castShadows, false)) continue;
        const StaticBatch& batch = s.batcher.batches().at(key);
        const BoundingSphere b = WorldBounds(batch.mesh.boundsMin, batch.mesh.boundsMax, identity);
        if (!volume.Intersects(b.centre, b.radius)) continue;
        const float nearest = glm::distance(b.centre, eye) - b.radius;
        const int detail = batch.coarser.empty()
                               ? 0
                               : PrimitiveDetailFor(scale.Pixels(batch.roundRadius, nearest));
        order.push_back({nearest, &gpu.AtDetail(detail)});
    }
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Batches are baked front side out, whatever their parts' transforms.
    GLenum frontFace = kFrontFace;
    glFrontFace(frontFace);
    for (const auto& [distance, gpuPtr] : order) {
        const GpuMesh& gpu = *gpuPtr;
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += gpu.indexCount / 3;
    }
    auto drawPart = [&](PrimitiveType type, const Matrix4& world, const Color& c) {
        const Mesh& mesh = PrimitiveMesh(type);
        const BoundingSphere b = WorldBounds(mesh.boundsMin, mesh.boundsMax, world);
        if (!volume.Intersects(b.centre, b.radius)) return;
        const int detail = PrimitiveDetailFor(scale.Pixels(b.radius, glm::distance(b.centre, eye)));
        FrontFaceFor(world, frontFace);
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(world));
        if (lit) {
            const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(world)));
            glUniformMatrix3fv(normal, 1, GL_FALSE, glm::value_ptr(n));
            glUniform4f(tint, c.r, c.g, c.b, c.a);
        }
        const GpuMesh& m = s.primitives[static_cast<size_t>(detail)][static_cast<size_t>(type)];
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += m.indexCount / 3;
    };
    for (MeshRenderer* r : s.loose) {
        if (!include(r->gameObject()->layer(), r->castShadows, true)) continue;
        const Matrix4 world = r->transform()->localToWorldMatrix();
        if (r->model) {
            if (const Model* m = r->resolvedModel())
                for (const ModelPart& p : m->parts)
                    drawPart(p.mesh, world * p.local, p.color.value_or(r->color));
        } else {
            drawPart(r->mesh, world, r->color);
        }
    }
    if (frontFace != kFrontFace) glFrontFace(kFrontFace);
}

}  // namespace

namespace {
class Hash {
  public:
    void Add(uint64_t v) { key_ = (key_ ^ v) * 1099511628211ull; }
    void Add(const Matrix4& m) {
        const float* f = glm::value_ptr(m);
        for (int i = 0; i < 16; ++i) {
            uint32_t bits;
            std::memcpy(&bits, &f[i], sizeof bits);
            Add(bits);
        }
    }
    uint64_t key() const { return key_; }

  private:
    uint64_t key_ = 1469598103934665603ull;
};

// Copies texels of one depth map to another of the same size.
void CopyDepth(const ShadowMap& from, const ShadowMap& to, const TexelRect& r) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo);
    glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}
}  // namespace

void GlRenderer::DrawShadowMaps(const Light& light, const Camera* view) {
    State& s = *s_;
    const LightSpace scenery = SceneryLightSpace(light.direction(),
                                                 view ? view->transform()->position() : Vector3(0),
                                                 light.shadowDistance, s.scenery.size);
    // The scenery's map is kept while its light, its place and every casting batch are as drawn.
    Hash sceneryKey;
    sceneryKey.Add(scenery.viewProj);
    for (const auto& [k, batch] : s.batcher.batches())
        if (k.castShadows) sceneryKey.Add(batch.version);
    sceneryKey.Add(s.batcher.batches().size());

    // The moving casters: where each stands, and the texels its outline covers.
    Hash castersKey;
    castersKey.Add(sceneryKey.key());
    std::vector<TexelRect> texels;
    auto addCaster = [&](PrimitiveType type, const Matrix4& world) {
        const Mesh& mesh = PrimitiveMesh(type);
        const BoundingSphere b = WorldBounds(mesh.boundsMin, mesh.boundsMax, world);
        const TexelRect t = CasterTexels(scenery, Vector4(b.centre, b.radius), s.scenery.size);
        if (t.empty()) return;
        texels.push_back(t);
        castersKey.Add(world);
        castersKey.Add(static_cast<uint64_t>(type));
    };
    for (MeshRenderer* r : s.loose) {
        if (!r->castShadows) continue;
        const Matrix4 world = r->transform()->localToWorldMatrix();
        if (!r->model) {
            addCaster(r->mesh, world);
        } else if (const Model* model = r->resolvedModel()) {
            for (const ModelPart& p : model->parts) addCaster(p.mesh, world * p.local);
        }
    }
    State::CasterShadows& target = s.shadows[s.nextShadows];
    const State::CasterShadows& last = s.shadows[1 - s.nextShadows];
    // Nothing has moved since a map was drawn: it is as it should be.
    for (const State::CasterShadows* done : {&last, static_cast<const State::CasterShadows*>(&target)}) {
        if (done->castersKey == castersKey.key()) {
            s.shadowRead = done;
            return;
        }
    }
    s.shadowRead = last.castersKey ? &last : &target;
    s.nextShadows = 1 - s.nextShadows;
    target.light = scenery;

    auto begin = [&](const ShadowMap& map) {
        glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
        glViewport(0, 0, map.size, map.size);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
        // Pushed back by the slope of each face, so that lit faces do not shade themselves.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(s.depth);
        SetMat4(s.depth, "uLightViewProj", scenery.viewProj);
    };
    const Frustum volume(scenery.viewProj);
    const Vector3 lightEye = Vector3(glm::inverse(scenery.viewProj) * Vector4(0, 0, -1, 1));
    glDisable(GL_SCISSOR_TEST);
    const TexelRect whole{0, 0, s.scenery.size, s.scenery.size};
    const PixelScale texelScale{.orthographic = 1 / std::max(scenery.texelMetres, 1e-4f)};
    if (sceneryKey.key() != s.sceneryKey) {
        begin(s.scenery);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawGeometry(
            s, s.depth, false, volume, lightEye, texelScale,
            [](int, bool casts, bool moving) { return casts && !moving; }, stats_);
        s.sceneryKey = sceneryKey.key();
        stats_.sceneryShadowDrawn = true;
    }
    if (target.sceneryKey != s.sceneryKey) {
        CopyDepth(s.scenery, target.map, whole);
        target.sceneryKey = s.sceneryKey;
    } else {
        // Where the moving casters stood is the scenery's again.
        for (const TexelRect& t : target.casterTexels) CopyDepth(s.scenery, target.map, t);
    }
    if (!texels.empty()) {
        begin(target.map);
        DrawGeometry(
            s, s.depth, false, volume, lightEye, texelScale,
            [](int, bool casts, bool moving) { return casts && moving; }, stats_);
    }
    target.casterTexels = std::move(texels);
    target.castersKey = castersKey.key();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::DrawWorld(int screenWidth, int screenHeight, float viewShare) {
    stats_ = {};
    State& s = *s_;
    s.batcher.Update(s.loose);
    for (auto it = s.batches.begin(); it != s.batches.end();) {
        if (!s.batcher.batches().count(it->first)) {
            it->second.Release();
            it = s.batches.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [key, batch] : s.batcher.batches()) s.batches[key].Update(batch);
    stats_.batches = s.batches.size();
    stats_.looseRenderers = s.loose.size();

    const Light* light = Light::Active();
    const std::vector<Camera*> cameras = Camera::allCameras();
    const Camera* shadowView =
        Camera::main() ? Camera::main() : (cameras.empty() ? nullptr : cameras.back());

    s.shadowRead = nullptr;
    if (light && light->shadows && light->shadowStrength > 0 && s.scenery.fbo)
    {
        PassClock clock(stats_, RenderPass::Shadows);
        DrawShadowMaps(*light, shadowView);
    }

    for (const Camera* cam : Camera::TakeRenderRequests()) DrawIntoTarget(*cam);
    for (const Camera* cam : cameras)
        if (cam->targetTexture) DrawIntoTarget(*cam);

    // The screen's cameras, into the view buffer at the window's resolution or a share of it.
    float share = std::clamp(viewShare, 0.1f, 1.0f);
    if (share >= 0.999f) share = 1;
    const int viewWidth = std::max(1, static_cast<int>(std::lround(screenWidth * share)));
    const int viewHeight = std::max(1, static_cast<int>(std::lround(screenHeight * share)));
    stats_.viewShare = share;
    if (!s.view.Ensure(viewWidth, viewHeight)) {
        if (!s.viewBufferFailed) LogError("no buffer for the 3D view on this driver; nothing is drawn");
        s.viewBufferFailed = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, screenWidth, screenHeight);
        ClearOutside({}, screenWidth, screenHeight);
        return;
    }
    // Cleared to black where no camera draws; the window is cleared once what is copied onto it
    // is known.
    glBindFramebuffer(GL_FRAMEBUFFER, s.view.fbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, viewWidth, viewHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Area drawn{1 << 30, 1 << 30, 0, 0};
    for (const Camera* cam : cameras) {
        if (cam->targetTexture) continue;
        const Area a = DrawView(*cam, viewWidth, viewHeight, share);
        if (a.empty()) continue;
        drawn = {std::min(drawn.x0, a.x0), std::min(drawn.y0, a.y0), std::max(drawn.x1, a.x1),
                 std::max(drawn.y1, a.y1)};
    }
    glDisable(GL_SCISSOR_TEST);
    {
        PassClock clock(stats_, RenderPass::Stretch);
        CopyToWindow(screenWidth, screenHeight, share, drawn);
    }
    glBindVertexArray(0);
}

void GlRenderer::CopyToWindow(int screenWidth, int screenHeight, float share, const Area& drawn) {
    State& s = *s_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(s.emptyVao);
    // Only what the cameras drew: beyond it the window is black (the sight's surround, a view kept
    // to a corner).
    Area window{};
    if (!drawn.empty()) {
        window = {std::max(0, static_cast<int>(std::floor(static_cast<float>(drawn.x0) / share))),
                  std::max(0, static_cast<int>(std::floor(static_cast<float>(drawn.y0) / share))),
                  std::min(screenWidth, static_cast<int>(std::ceil(static_cast<float>(drawn.x1) / share))),
                  std::min(screenHeight, static_cast<int>(std::ceil(static_cast<float>(drawn.y1) / share)))};
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    ClearOutside(window, screenWidth, screenHeight);
    if (window.empty()) return;
    // Texel for pixel at full size; a smaller view is read bilinearly. No sharpening after it: on
    // the rasteriser a filter that reads neighbours costs as much as a fifth of the frame, and a
    // plain read keeps the copy on its fast path.
    glUseProgram(s.stretch);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.view.colour);
    const GLint filter = share < 1 ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glUniform1i(U(s.stretch, "uView"), 0);
    const auto clip = [](int v, int size) { return 2 * static_cast<float>(v) / static_cast<float>(size) - 1; };
    glUniform4f(U(s.stretch, "uRect"), clip(window.x0, screenWidth), clip(window.y0, screenHeight),
                clip(window.x1, screenWidth), clip(window.y1, screenHeight));
    // The window's pixel edges in the view's texture space.
    const float uw = share * static_cast<float>(screenWidth) / static_cast<float>(s.view.width);
    const float uh = share * static_cast<float>(screenHeight) / static_cast<float>(s.view.height);
    const auto uv = [](int v, int size, float scale) { return static_cast<float>(v) / static_cast<float>(size) * scale; };
    glUniform4f(U(s.stretch, "uUv"), uv(window.x0, screenWidth, uw), uv(window.y0, screenHeight, uh),
                uv(window.x1, screenWidth, uw), uv(window.y1, screenHeight, uh));
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats_.drawCalls;
}

void GlRenderer::ClearOutside(const Area& kept, int width, int height) {
    glClearColor(0, 0, 0, 1);
    if (kept.empty()) {
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Below, above, then left and right of it.
    const Area bands[] = {{0, 0, width, kept.y0},
                          {0, kept.y1, width, height},
                          {0, kept.y0, kept.x0, kept.y1},
                          {kept.x1, kept.y0, width, kept.y1}};
    for (const Area& b : bands) {
        if (b.empty()) continue;
        glScissor(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawIntoTarget(const Camera& cam) {
    Texture* target = cam.targetTexture.Get();
    if (!target) return;
    RenderTargetPass pass(*target);
    if (!pass.ready()) return;
    DrawView(cam, target->width(), target->height());
    glDisable(GL_SCISSOR_TEST);
    pass.ReadBack();
}

GlRenderer::Area GlRenderer::DrawView(const Camera& cam, int width, int height, float share) {
    State& s = *s_;
    const RenderSettings& settings = RenderSettings::Current();
    const Light* light = Light::Active();
    const PixelRect r = cam.pixelRect();
    const int x = static_cast<int>(std::lround(r.x * share)), y = static_cast<int>(std::lround(r.y * share));
    const int w = static_cast<int>(std::lround(r.width * share)),
              h = static_cast<int>(std::lround(r.height * share));
    if (w <= 0 || h <= 0) return {};
    // The viewport keeps the whole rectangle (and so its projection); the scissor keeps
    // clears and drawing to the part that is on screen.
    int left = x, bottom = y, right = x + w, top = y + h;
    if (cam.screenClip && !cam.targetTexture) {
        const PixelRect& c = *cam.screenClip;
        left = std::max(left, static_cast<int>(std::floor(c.x * share)));
        bottom = std::max(bottom, static_cast<int>(std::floor(c.y * share)));
        right = std::min(right, static_cast<int>(std::ceil((c.x + c.width) * share)));
        top = std::min(top, static_cast<int>(std::ceil((c.y + c.height) * share)));
    }
    const int sx = std::clamp(left, 0, width), sy = std::clamp(bottom, 0, height);
    const int sw = std::clamp(right, 0, width) - sx, sh = std::clamp(top, 0, height) - sy;
    if (sw <= 0 || sh <= 0) return {};
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(sx, sy, sw, sh);
    const Matrix4 viewProj = cam.projectionMatrix() * cam.viewMatrix();
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;  // the sky covers the rest
        case CameraClearFlags::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Four lookups where the view shows the map's texels two pixels wide or more a street's width
    // away (the scope, a view at full resolution), else one: smooth enough where texels are small.
    const float metresPerPixel = 2 * kTapDistance * std::tan(glm::radians(cam.fieldOfView) / 2) /
                                 static_cast<float>(h);
    const State::CasterShadows* shadows = s.shadowRead;
    const int taps = !shadows ? 0 : shadows->light.texelMetres >= 2 * metresPerPixel ? 4 : 1;
    if (cam.screenDisc && !cam.targetTexture) {
        // The corners of the square round the disc are taken at the nearest depth: neither the
        // scenery nor the sky is drawn there.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthFunc(GL_ALWAYS);
        glUseProgram(s.discMask);
        glUniform3f(U(s.discMask, "uDisc"), cam.screenDisc->x * share, cam.screenDisc->y * share,
                    cam.screenDisc->z * share);
        glBindVertexArray(s.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        glDepthFunc(GL_LESS);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    // Depth first, shading nothing, then each pixel is lit once: the lit program is dear, and
    // within a batch its triangles come in no order. Faces turned away are not drawn at all.
    const Frustum volume(viewProj);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    auto drawn = [&cam](int layer, bool, bool) { return cam.DrawsLayer(layer); };
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUseProgram(s.viewDepth);
    SetMat4(s.viewDepth, "uViewProj", viewProj);
    const PixelScale pixels{.perspective = static_cast<float>(h) / 2 /
                                           std::tan(glm::radians(cam.fieldOfView) / 2)};
    {
        PassClock clock(stats_, RenderPass::Depth);
        DrawGeometry(s, s.viewDepth, false, volume, cam.transform()->position(), pixels, drawn, stats_);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Sent to the rasteriser now rather than with the lit pass: its threads fill the depths
    // while this one sets the lit pass up.
    glFlush();
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    const GLuint lit = s.Lit(taps);
    glUseProgram(lit);
    SetMat4(lit, "uViewProj", viewProj);
    const LightSpace lightSpace = shadows ? shadows->light : LightSpace{};
    SetMat4(lit, "uLightViewProj", lightSpace.viewProj);
    SetVec3(lit, "uLightDir", light ? Vec3::Normalized(light->direction()) : Vector3(0, -1, 0));
    SetVec3(lit, "uLightColor", light ? Rgb(light->color) * light->intensity : Vector3(0));
    SetVec3(lit, "uAmbient", Rgb(settings.ambient));
    glUniform4f(U(lit, "uFog"), settings.fogColor.r, settings.fogColor.g, settings.fogColor.b,
                settings.fog ? 1.0f : 0.0f);
    glUniform2f(U(lit, "uFogRange"), settings.fogStart, settings.fogEnd);
    glUniform1f(U(lit, "uShadowStrength"), shadows ? light->shadowStrength : 0.0f);
    const float sceneryTexel = s.scenery.size ? 1.0f / static_cast<float>(s.scenery.size) : 0.0f;
    glUniform3f(U(lit, "uShadowTexel"), sceneryTexel, sceneryTexel,
                lightSpace.texelMetres / lightSpace.depthMetres);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadows->map.tex : 0);
    glUniform1i(U(lit, "uShadowMap"), 0);
    {
        PassClock clock(stats_, RenderPass::Lit);
        DrawGeometry(s, lit, true, volume, cam.transform()->position(), pixels, drawn, stats_);
    }
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);

    if (cam.clearFlags == CameraClearFlags::Skybox) {
        PassClock clock(stats_, RenderPass::Sky);
        const Transform* t = cam.transform();
        const float tanHalf = std::tan(glm::radians(cam.fieldOfView) / 2);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glUseProgram(s.sky);
        SetVec3(s.sky, "uForward", t->forward());
        SetVec3(s.sky, "uRight", t->right() * (tanHalf * cam.aspect()));
        SetVec3(s.sky, "uUp", t->up() * tanHalf);
        SetVec3(s.sky, "uTop", Rgb(settings.skyTop));
        SetVec3(s.sky, "uHorizon", Rgb(settings.skyHorizon));
        SetVec3(s.sky, "uBottom", Rgb(settings.skyBottom));
        SetVec3(s.sky, "uSunDir", light ? Vec3::Normalized(light->direction()) : Vector3(0, -1, 0));
        SetVec3(s.sky, "uSunColor", light ? Rgb(light->color) * light->intensity : Vector3(0));
        glBindVertexArray(s.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }
    return {sx, sy, sx + sw, sy + sh};
}

void GlRenderer::Draw2D(int screenWidth, int screenHeight) {
    State& s = *s_;
    for (uint64_t id : Texture::TakeReleased()) {
        if (auto it = s.textures.find(id); it != s.textures.end()) {
            glDeleteTextures(1, &it->second.id);
            s.textures.erase(it);
        }
    }
    const DrawList2D& list = DrawList2D::Frame();
    if (list.commands().empty()) return;
    PassClock clock(stats_, RenderPass::Interface);
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GLuint program : {s.flatColour, s.flat}) {
        glUseProgram(program);
        glUniform2f(U(program, "uScreen"), static_cast<float>(screenWidth),
                    static_cast<float>(screenHeight));
    }
    glUniform1i(U(s.flat, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    GLuint current = s.flat;
    glBindVertexArray(s.vao2d);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo2d);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex2D)),
                 list.vertices().data(), GL_STREAM_DRAW);
    for (const DrawCommand2D& cmd : list.commands()) {
        const GLuint program = cmd.texture == Texture::White() ? s.flatColour : s.flat;
        if (program != current) glUseProgram(current = program);
        GpuTexture& gt = s.textures[cmd.texture->id()];
        if (!gt.id) {
            glGenTextures(1, &gt.id);
            glBindTexture(GL_TEXTURE_2D, gt.id);
            FilteredAndClamped(GL_LINEAR);
        }
        glBindTexture(GL_TEXTURE_2D, gt.id);
        if (gt.version != cmd.texture->version()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, cmd.texture->width(), cmd.texture->height(), 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, cmd.texture->pixels().data());
            gt.version = cmd.texture->version();
        }
        if (cmd.clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(cmd.clip->x), static_cast<GLint>(cmd.clip->y),
                      static_cast<GLsizei>(std::max(0.0f, cmd.clip->width)),
                      static_cast<GLsizei>(std::max(0.0f, cmd.clip->height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(cmd.first), static_cast<GLsizei>(cmd.count));
        ++stats_.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
