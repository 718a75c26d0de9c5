#include "engine/render/camera.h"
#include "engine/render/gl_geometry.h"
#include "engine/render/gl_renderer_state.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/runtime/game_object.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <utility>
#include <vector>

namespace engine {

using gl::SetMat4;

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

}  // namespace

void GlRenderer::DrawShadowMaps(const Light& light, const Camera* view) {
    State& s = *s_;
    const LightSpace scenery =
        SceneryLightSpace(light.direction(), view ? view->transform()->position() : Vector3(0),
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
    for (const State::CasterShadows* done :
         {&last, static_cast<const State::CasterShadows*>(&target)}) {
        if (done->castersKey == castersKey.key()) {
            s.shadowRead = done;
            return;
        }
    }
    s.shadowRead = last.castersKey ? &last : &target;
    s.nextShadows = 1 - s.nextShadows;
    target.light = scenery;

    const Frustum volume(scenery.viewProj);
    const Vector3 lightEye = Vector3(glm::inverse(scenery.viewProj) * Vector4(0, 0, -1, 1));
    const PixelScale texelScale{.orthographic = 1 / std::max(scenery.texelMetres, 1e-4f)};
    auto bind = [](const ShadowMap& map) {
        glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
        glViewport(0, 0, map.size, map.size);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        // Only the faces towards the light: every primitive is closed or two-sided, so the
        // nearest depth is a front face's, and the ones turned away would cost their setup for
        // nothing.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    };
    auto drawCasters = [&](bool moving) {
        glDepthFunc(GL_LESS);
        // Pushed back by the slope of each face, so that lit faces do not shade themselves.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(s.programs.depth);
        SetMat4(s.programs.depth, "uLightViewProj", scenery.viewProj);
        DrawGeometry(
            s, s.programs.depth, false, volume, lightEye, texelScale,
            [moving](int, bool casts, bool isMoving) { return casts && isMoving == moving; },
            stats_);
        glDisable(GL_POLYGON_OFFSET_FILL);
    };
    glDisable(GL_SCISSOR_TEST);
    if (sceneryKey.key() != s.sceneryKey) {
        bind(s.scenery);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawCasters(false);
        s.sceneryKey = sceneryKey.key();
        stats_.sceneryShadowDrawn = true;
    }
    // The scenery's depths, whole when its map has changed since, else where the moving casters
    // stood when this map was last drawn; then the casters where they stand now.
    if (target.sceneryKey != s.sceneryKey) {
        target.casterTexels.assign(1, {0, 0, s.scenery.size, s.scenery.size});
        target.sceneryKey = s.sceneryKey;
    }
    s.depthCopier.Copy(s.programs.copyDepth, s.scenery, target.map, target.casterTexels);
    bind(target.map);
    if (!texels.empty()) drawCasters(true);
    target.casterTexels = std::move(texels);
    target.castersKey = castersKey.key();
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
