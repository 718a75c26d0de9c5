#include "engine/render/gl_renderer.h"

#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/frustum.h"
#include "engine/render/gl_geometry.h"
#include "engine/render/gl_renderer_state.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/runtime/game_object.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace engine {

using gl::SetMat4;
using gl::SetVec3;
using gl::U;

namespace {
// The scenery's depths are drawn once and kept, so the map can be fine.
constexpr int kShadowSize = 2048;
constexpr float kTapDistance = 15;  // metres: where a view's shadow filter is chosen

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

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
    glGenVertexArrays(1, &s_->emptyVao);
    glGenBuffers(1, &s_->instanceVbo);
    glGenBuffers(1, &s_->identityInstance);
    const InstanceAttributes identity = InstanceAttributes::Identity();
    glBindBuffer(GL_ARRAY_BUFFER, s_->identityInstance);
    glBufferData(GL_ARRAY_BUFFER, sizeof identity, &identity, GL_STATIC_DRAW);
    for (int d = 0; d < kPrimitiveDetails; ++d)
        for (size_t i = 0; i < s_->primitives[0].size(); ++i)
            s_->primitives[static_cast<size_t>(d)][i].Upload(
                PrimitiveMesh(static_cast<PrimitiveType>(i), d), s_->instanceVbo);

    if (!s_->scenery.Create(kShadowSize) || !s_->shadows[0].map.Create(kShadowSize) ||
        !s_->shadows[1].map.Create(kShadowSize) || !s_->depthCopier.Create()) {
        LogWarn("no shadow map on this driver; drawing without shadows");
        s_->scenery.Release();
        for (auto& shadows : s_->shadows) shadows.map.Release();
        s_->depthCopier.Release();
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
    s_->depthCopier.Release();
    glDeleteBuffers(1, &s_->instanceVbo);
    glDeleteBuffers(1, &s_->identityInstance);
    glDeleteBuffers(1, &s_->vbo2d);
    glDeleteVertexArrays(1, &s_->vao2d);
    glDeleteVertexArrays(1, &s_->emptyVao);
    s_->view.Release();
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
    for (const auto& [key, batch] : s.batcher.batches()) s.batches[key].Update(batch, s.identityInstance);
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
    glUseProgram(s.programs.stretch);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.view.colour);
    const GLint filter = share < 1 ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glUniform1i(U(s.programs.stretch, "uView"), 0);
    const auto clip = [](int v, int size) { return 2 * static_cast<float>(v) / static_cast<float>(size) - 1; };
    glUniform4f(U(s.programs.stretch, "uRect"), clip(window.x0, screenWidth), clip(window.y0, screenHeight),
                clip(window.x1, screenWidth), clip(window.y1, screenHeight));
    // The window's pixel edges in the view's texels. Read bilinearly, the picture is taken half a
    // texel in from the buffer's edges: a read that could fall past an edge sends the
    // rasteriser's whole tile off its fast row-by-row path, and the edge tiles are a quarter of
    // the window.
    const float inset = share < 1 ? 0.5f : 0.0f;
    const auto texels = [&](int from, int to, int bufferSize) {
        const float size = static_cast<float>(bufferSize);
        return std::pair{std::max(static_cast<float>(from) * share, inset) / size,
                         std::min(static_cast<float>(to) * share, size - inset) / size};
    };
    const auto [u0, u1] = texels(window.x0, window.x1, s.view.width);
    const auto [v0, v1] = texels(window.y0, window.y1, s.view.height);
    glUniform4f(U(s.programs.stretch, "uUv"), u0, v0, u1, v1);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats_.drawCalls;
    // Handed over at once, so that the rasteriser's threads copy the view while this one sends
    // the interface's list.
    glFlush();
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
        glUseProgram(s.programs.discMask);
        glUniform3f(U(s.programs.discMask, "uDisc"), cam.screenDisc->x * share, cam.screenDisc->y * share,
                    cam.screenDisc->z * share);
        glBindVertexArray(s.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        glDepthFunc(GL_LESS);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    // Depth first, shading nothing, then each pixel is lit once: the lit program is dear, and
    // within a batch its triangles come in no order. Without the depth pass a frame takes fewer
    // instructions at 0.4 but longer: the lit pass's shadow lookups for hidden pixels go to memory,
    // and the rasteriser's threads idle while the lit pass is set up. Faces turned away are not
    // drawn at all.
    const Frustum volume(viewProj);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    auto drawn = [&cam](int layer, bool, bool) { return cam.DrawsLayer(layer); };
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUseProgram(s.programs.viewDepth);
    SetMat4(s.programs.viewDepth, "uViewProj", viewProj);
    const PixelScale pixels{.perspective = static_cast<float>(h) / 2 /
                                           std::tan(glm::radians(cam.fieldOfView) / 2)};
    {
        PassClock clock(stats_, RenderPass::Depth);
        DrawGeometry(s, s.programs.viewDepth, false, volume, cam.transform()->position(), pixels, drawn, stats_);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Sent to the rasteriser now rather than with the lit pass: its threads fill the depths
    // while this one sets the lit pass up.
    glFlush();
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    const GLuint lit = s.programs.Lit(taps);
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
    glUniform1i(U(lit, "uShadowMap"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadows->map.tex : 0);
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
        glUseProgram(s.programs.sky);
        SetVec3(s.programs.sky, "uForward", t->forward());
        SetVec3(s.programs.sky, "uRight", t->right() * (tanHalf * cam.aspect()));
        SetVec3(s.programs.sky, "uUp", t->up() * tanHalf);
        SetVec3(s.programs.sky, "uTop", Rgb(settings.skyTop));
        SetVec3(s.programs.sky, "uHorizon", Rgb(settings.skyHorizon));
        SetVec3(s.programs.sky, "uBottom", Rgb(settings.skyBottom));
        SetVec3(s.programs.sky, "uSunDir", light ? Vec3::Normalized(light->direction()) : Vector3(0, -1, 0));
        SetVec3(s.programs.sky, "uSunColor", light ? Rgb(light->color) * light->intensity : Vector3(0));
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
    for (GLuint program : {s.programs.flatColour, s.programs.flat}) {
        glUseProgram(program);
        glUniform2f(U(program, "uScreen"), static_cast<float>(screenWidth),
                    static_cast<float>(screenHeight));
    }
    glUniform1i(U(s.programs.flat, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    GLuint current = s.programs.flat;
    glBindVertexArray(s.vao2d);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo2d);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex2D)),
                 list.vertices().data(), GL_STREAM_DRAW);
    for (const DrawCommand2D& cmd : list.commands()) {
        const GLuint program = cmd.texture == Texture::White() ? s.programs.flatColour : s.programs.flat;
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
