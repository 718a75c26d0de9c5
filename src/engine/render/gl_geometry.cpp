#include "engine/render/gl_geometry.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/runtime/game_object.h"

#include <glm/gtc/type_ptr.hpp>

#include <utility>
#include <vector>

namespace engine {

using gl::U;

namespace {
// Primitives wind clockwise seen from outside, and stay so on the buffer (the view's flip of z
// is undone by the projection's); a mirroring transform turns them round.
constexpr GLenum kFrontFace = GL_CW;
void FrontFaceFor(const Matrix4& world, GLenum& current) {
    const GLenum want = glm::determinant(glm::mat3(world)) < 0 ? GL_CCW : kFrontFace;
    if (want != current) glFrontFace(current = want);
}
}  // namespace

void DrawGeometry(GlRenderer::State& s, GLuint program, bool lit, const Frustum& volume,
                  Vector3 eye, PixelScale scale, const GeometryFilter& include,
                  RenderStats& stats) {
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

}  // namespace engine
