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
#include "engine/render/texture.h"
#include "engine/runtime/game_object.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {
// 1024 texels over the shadow distance: soft enough edges, and cheap on a software rasteriser.
constexpr int kShadowSize = 1024;

// Lighting is worked out per vertex (exact for the flat faces of boxes, smooth enough on the
// round primitives), fog by view depth: a software rasteriser pays for every fragment operation.
const char* kLitVertex = R"(#version 330 core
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
out vec3 vShadow;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vBase = aColor * uTint;
    vDiffuse = max(dot(normalize(uNormalMatrix * aNormal), -uLightDir), 0.0);
    vShadow = (uLightViewProj * world).xyz * 0.5 + 0.5;  // orthographic: no division
    gl_Position = uViewProj * world;
    vFog = (gl_Position.w - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001);  // w is the view depth
})";

const char* kLitFragment = R"(#version 330 core
in vec4 vBase;
in float vDiffuse;
in vec3 vShadow;
in float vFog;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFog;        // colour rgb, enabled in a
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
    float lit = 1.0;
    if (uShadowStrength > 0.0 && vDiffuse > 0.0 && all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0)))) {
        float bias = 0.0015 + 0.003 * (1.0 - vDiffuse);
        lit = mix(1.0, texture(uShadowMap, vec3(vShadow.xy, vShadow.z - bias)), uShadowStrength);
    }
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
    uint64_t version = 0;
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
}  // namespace

struct GlRenderer::State {
    GLuint lit = 0, depth = 0, sky = 0, flat = 0;
    GLuint emptyVao = 0;
    std::array<GpuMesh, 6> primitives;
    std::map<BatchKey, GpuMesh> batches;
    SceneBatcher batcher;
    std::vector<MeshRenderer*> loose;
    GLuint shadowFbo = 0, shadowTex = 0;
    Matrix4 lightViewProj{1.0f};
    bool shadowsReady = false;
    GLuint vao2d = 0, vbo2d = 0;
    std::unordered_map<uint64_t, GpuTexture> textures;
};

GlRenderer::GlRenderer() : s_(std::make_unique<State>()) {
    s_->lit = Link(kLitVertex, kLitFragment);
    s_->depth = Link(kDepthVertex, kDepthFragment);
    s_->sky = Link(kSkyVertex, kSkyFragment);
    s_->flat = Link(k2DVertex, k2DFragment);
    glGenVertexArrays(1, &s_->emptyVao);
    for (size_t i = 0; i < s_->primitives.size(); ++i)
        s_->primitives[i].Upload(PrimitiveMesh(static_cast<PrimitiveType>(i)));

    glGenTextures(1, &s_->shadowTex);
    glBindTexture(GL_TEXTURE_2D, s_->shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    // One compare per pixel: filtered comparisons cost four on a software rasteriser.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &s_->shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s_->shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s_->shadowTex, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        LogWarn("no shadow map on this driver; drawing without shadows");
        glDeleteFramebuffers(1, &s_->shadowFbo);
        s_->shadowFbo = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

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
    for (auto& m : s_->primitives) m.Release();
    for (auto& [k, m] : s_->batches) m.Release();
    for (auto& [id, t] : s_->textures) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &s_->shadowTex);
    if (s_->shadowFbo) glDeleteFramebuffers(1, &s_->shadowFbo);
    glDeleteBuffers(1, &s_->vbo2d);
    glDeleteVertexArrays(1, &s_->vao2d);
    glDeleteVertexArrays(1, &s_->emptyVao);
    for (GLuint p : {s_->lit, s_->depth, s_->sky, s_->flat}) glDeleteProgram(p);
}

namespace {
// Draws the scenery batches and loose renderers with `program`, which has uModel (and, for the
// lit program, uNormalMatrix and uTint); what lies wholly outside `volume` is skipped, and what
// is near `eye` goes first.
template <class Filter>
void DrawGeometry(GlRenderer::State& s, GLuint program, bool lit, const Frustum& volume,
                  Vector3 eye, Filter&& include, RenderStats& stats) {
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
    std::vector<std::pair<float, const GpuMesh*>> order;
    for (auto& [key, gpu] : s.batches) {
        if (!include(key.layer, key.castShadows)) continue;
        const Mesh& mesh = s.batcher.batches().at(key).mesh;
        const BoundingSphere b = WorldBounds(mesh.boundsMin, mesh.boundsMax, identity);
        if (!volume.Intersects(b.centre, b.radius)) continue;
        order.push_back({glm::distance(b.centre, eye) - b.radius, &gpu});
    }
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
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
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(world));
        if (lit) {
            const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(world)));
            glUniformMatrix3fv(normal, 1, GL_FALSE, glm::value_ptr(n));
            glUniform4f(tint, c.r, c.g, c.b, c.a);
        }
        const GpuMesh& m = s.primitives[static_cast<size_t>(type)];
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += m.indexCount / 3;
    };
    for (MeshRenderer* r : s.loose) {
        if (!include(r->gameObject()->layer(), r->castShadows)) continue;
        const Matrix4 world = r->transform()->localToWorldMatrix();
        if (r->model) {
            if (const Model* m = r->resolvedModel())
                for (const ModelPart& p : m->parts)
                    drawPart(p.mesh, world * p.local, p.color.value_or(r->color));
        } else {
            drawPart(r->mesh, world, r->color);
        }
    }
}

Matrix4 LightViewProj(const Light& light, const Camera* view) {
    const Vector3 dir = Vec3::Normalized(light.direction());
    const float extent = std::max(5.0f, light.shadowDistance);
    Vector3 centre{0};
    if (view)
        centre = view->transform()->position() + view->transform()->forward() * (extent * 0.5f);
    // Snapping the centre to shadow-map texels keeps edges from crawling as the view moves.
    const float texel = 2 * extent / kShadowSize;
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    Matrix4 look = glm::lookAtRH(Vector3(0), dir, up);
    Vector3 lc = Vector3(look * Vector4(centre, 1));
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    const Vector3 snapped = Vector3(glm::inverse(look) * Vector4(lc, 1));
    const Matrix4 viewM = glm::lookAtRH(snapped - dir * (extent * 2), snapped, up);
    const Matrix4 proj = glm::orthoRH_NO(-extent, extent, -extent, extent, 0.1f, extent * 4);
    return proj * viewM;
}
}  // namespace

void GlRenderer::DrawWorld(int screenWidth, int screenHeight) {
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
    for (const auto& [key, batch] : s.batcher.batches()) {
        GpuMesh& gpu = s.batches[key];
        if (gpu.version != batch.version) {
            gpu.Upload(batch.mesh);
            gpu.version = batch.version;
        }
    }
    stats_.batches = s.batches.size();
    stats_.looseRenderers = s.loose.size();

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screenWidth, screenHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Light* light = Light::Active();
    const std::vector<Camera*> cameras = Camera::allCameras();
    const Camera* shadowView =
        Camera::main() ? Camera::main() : (cameras.empty() ? nullptr : cameras.back());

    s.shadowsReady = false;
    if (light && light->shadows && light->shadowStrength > 0 && s.shadowFbo) {
        s.lightViewProj = LightViewProj(*light, shadowView);
        glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
        glViewport(0, 0, kShadowSize, kShadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
        glUseProgram(s.depth);
        SetMat4(s.depth, "uLightViewProj", s.lightViewProj);
        DrawGeometry(
            s, s.depth, false, Frustum(s.lightViewProj),
            Vector3(glm::inverse(s.lightViewProj) * Vector4(0, 0, -1, 1)),
            [](int, bool casts) { return casts; }, stats_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        s.shadowsReady = true;
    }

    for (const Camera* cam : Camera::TakeRenderRequests()) DrawIntoTarget(*cam);
    for (const Camera* cam : cameras) {
        if (cam->targetTexture)
            DrawIntoTarget(*cam);
        else
            DrawView(*cam, screenWidth, screenHeight);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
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

void GlRenderer::DrawView(const Camera& cam, int width, int height) {
    State& s = *s_;
    const RenderSettings& settings = RenderSettings::Current();
    const Light* light = Light::Active();
    const PixelRect r = cam.pixelRect();
    const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
    const int w = static_cast<int>(std::lround(r.width)),
              h = static_cast<int>(std::lround(r.height));
    if (w <= 0 || h <= 0) return;
    // The viewport keeps the whole rectangle (and so its projection); the scissor keeps
    // clears and drawing to the part that is on screen.
    const int sx = std::clamp(x, 0, width), sy = std::clamp(y, 0, height);
    const int sw = std::clamp(x + w, 0, width) - sx, sh = std::clamp(y + h, 0, height) - sy;
    if (sw <= 0 || sh <= 0) return;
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
    glUseProgram(s.lit);
    SetMat4(s.lit, "uViewProj", viewProj);
    SetMat4(s.lit, "uLightViewProj", s.lightViewProj);
    SetVec3(s.lit, "uLightDir", light ? Vec3::Normalized(light->direction()) : Vector3(0, -1, 0));
    SetVec3(s.lit, "uLightColor", light ? Rgb(light->color) * light->intensity : Vector3(0));
    SetVec3(s.lit, "uAmbient", Rgb(settings.ambient));
    glUniform4f(U(s.lit, "uFog"), settings.fogColor.r, settings.fogColor.g, settings.fogColor.b,
                settings.fog ? 1.0f : 0.0f);
    glUniform2f(U(s.lit, "uFogRange"), settings.fogStart, settings.fogEnd);
    glUniform1f(U(s.lit, "uShadowStrength"), s.shadowsReady ? light->shadowStrength : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.shadowTex);
    glUniform1i(U(s.lit, "uShadowMap"), 0);
    DrawGeometry(
        s, s.lit, true, Frustum(viewProj), cam.transform()->position(),
        [&cam](int layer, bool) { return cam.DrawsLayer(layer); }, stats_);

    if (cam.clearFlags == CameraClearFlags::Skybox) {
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
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.flat);
    glUniform2f(U(s.flat, "uScreen"), static_cast<float>(screenWidth),
                static_cast<float>(screenHeight));
    glUniform1i(U(s.flat, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.vao2d);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo2d);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex2D)),
                 list.vertices().data(), GL_STREAM_DRAW);
    for (const DrawCommand2D& cmd : list.commands()) {
        GpuTexture& gt = s.textures[cmd.texture->id()];
        if (!gt.id) {
            glGenTextures(1, &gt.id);
            glBindTexture(GL_TEXTURE_2D, gt.id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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
