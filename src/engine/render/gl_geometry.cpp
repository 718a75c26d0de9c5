#include "engine/render/gl_geometry.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/runtime/game_object.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <utility>
#include <vector>

namespace engine {

namespace {
// Primitives wind clockwise seen from outside, and stay so on the buffer (the view's flip of z
// is undone by the projection's).
constexpr GLenum kFrontFace = GL_CW;

// The rasteriser's threads start on what has been drawn only when it is flushed; left to the end
// of a pass (the next change of buffer), they wait while this thread works out all of the pass's
// vertices. So they are handed what there is every few thousand triangles.
constexpr size_t kTrianglesPerHandOver = 4000;

void HandOver(GlRenderer::State& s, size_t triangles) {
    s.trianglesNotHandedOver += triangles;
    if (s.trianglesNotHandedOver < kTrianglesPerHandOver) return;
    glFlush();
    s.trianglesNotHandedOver = 0;
}
}  // namespace

void DrawGeometry(GlRenderer::State& s, GLuint program, bool lit, const Frustum& volume,
                  Vector3 eye, PixelScale scale, const GeometryFilter& include,
                  RenderStats& stats) {
    glUseProgram(program);
    const Matrix4 identity(1.0f);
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
    glFrontFace(kFrontFace);
    for (const auto& [distance, gpuPtr] : order) {
        const GpuMesh& gpu = *gpuPtr;
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += gpu.indexCount / 3;
        HandOver(s, gpu.indexCount / 3);
    }

    // The loose renderers' parts, each an instance of its primitive at the detail its size needs;
    // one draw for each primitive, detail and handedness (a mirroring transform turns the winding
    // round).
    for (auto& group : s.instanceGroups) group.clear();
    auto addPart = [&](PrimitiveType type, const Matrix4& world, const Color& c) {
        const Mesh& mesh = PrimitiveMesh(type);
        const BoundingSphere b = WorldBounds(mesh.boundsMin, mesh.boundsMax, world);
        if (!volume.Intersects(b.centre, b.radius)) return;
        const int detail = PrimitiveDetailFor(scale.Pixels(b.radius, glm::distance(b.centre, eye)));
        const glm::mat3 linear(world);
        const bool mirrored = glm::determinant(linear) < 0;
        InstanceAttributes a{};
        std::memcpy(a.model.data(), glm::value_ptr(world), sizeof a.model);
        if (lit) {
            const glm::mat3 n = glm::transpose(glm::inverse(linear));
            std::memcpy(a.normal.data(), glm::value_ptr(n), sizeof a.normal);
            a.tint = {c.r, c.g, c.b, c.a};
        }
        s.instanceGroups[(static_cast<size_t>(detail) * kPrimitiveTypes +
                          static_cast<size_t>(type)) *
                             2 +
                         (mirrored ? 1 : 0)]
            .push_back(a);
    };
    for (MeshRenderer* r : s.loose) {
        if (!include(r->gameObject()->layer(), r->castShadows, true)) continue;
        const Matrix4 world = r->transform()->localToWorldMatrix();
        if (r->model) {
            if (const Model* m = r->resolvedModel())
                for (const ModelPart& p : m->parts)
                    addPart(p.mesh, world * p.local, p.color.value_or(r->color));
        } else {
            addPart(r->mesh, world, r->color);
        }
    }
    s.instanceUpload.clear();
    for (const auto& group : s.instanceGroups)
        s.instanceUpload.insert(s.instanceUpload.end(), group.begin(), group.end());
    if (s.instanceUpload.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(s.instanceUpload.size() * sizeof(InstanceAttributes)),
                 s.instanceUpload.data(), GL_STREAM_DRAW);
    size_t first = 0;
    for (size_t g = 0; g < s.instanceGroups.size(); ++g) {
        const size_t count = s.instanceGroups[g].size();
        if (!count) continue;
        const size_t detail = g / 2 / kPrimitiveTypes, type = g / 2 % kPrimitiveTypes;
        const GpuMesh& m = s.primitives[detail][type];
        glBindVertexArray(m.vao);
        PointInstanceAttributes(s.instanceVbo, first);
        glFrontFace(g % 2 ? GL_CCW : kFrontFace);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
        ++stats.drawCalls;
        stats.triangles += static_cast<size_t>(m.indexCount / 3) * count;
        HandOver(s, static_cast<size_t>(m.indexCount / 3) * count);
        first += count;
    }
    glFrontFace(kFrontFace);
}

}  // namespace engine
