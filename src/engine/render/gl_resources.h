#pragma once
// What the renderer keeps on the GPU: meshes and scenery batches, the 2D list's textures, the
// buffer the 3D view is drawn into, and shadow maps.
#include "engine/render/mesh.h"
#include "engine/render/scene_batcher.h"
#include "engine/render/shadow_frustum.h"
#include "engine/window/gl_functions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// What each instance of a mesh is drawn with: its model transform, the transform's normal matrix
// and the tint, read per instance by the programs that draw meshes (gl_programs.h). A loose
// renderer's part is an instance of its primitive; a scenery batch is drawn as the identity.
struct InstanceAttributes {
    std::array<float, 16> model;
    std::array<float, 9> normal;
    std::array<float, 4> tint;
    static InstanceAttributes Identity();
};
// On the bound vertex array: the instance attributes read from `buffer`, from instance `first`.
void PointInstanceAttributes(GLuint buffer, size_t first);

// A mesh's vertices and indices on the GPU, with the vertex layout the lit and depth programs read.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    // `instances`: where its instance attributes are read from until a draw points them elsewhere.
    void Upload(const Mesh& m, GLuint instances);
    void Release();
};

// A scenery batch on the GPU at each of its details; one mesh serves them all when it has no
// round part.
struct GpuBatch {
    std::array<GpuMesh, kPrimitiveDetails> details;
    size_t held = 0;
    uint64_t version = 0;
    const GpuMesh& AtDetail(int detail) const;
    // Uploads the batch again when its version has changed; `identity`: the one instance it is
    // drawn as, untransformed.
    void Update(const StaticBatch& batch, GLuint identity);
    void Release();
};

struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
};

// The bound texture: sampled with `filter` and clamped at its edges.
void FilteredAndClamped(GLint filter);

// The colour and depth buffer the 3D view is drawn into, at the window's size or a share of it.
// The window itself has no depth buffer: it only receives the finished view and the 2D list over
// it.
struct ViewBuffer {
    GLuint fbo = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
    // Made again when the size changes; false (and nothing kept) if the driver cannot make it.
    bool Ensure(int w, int h);
    void Release();
};

// A depth texture that casters are drawn into from the light, read with filtered comparisons.
struct ShadowMap {
    GLuint fbo = 0, tex = 0;
    int size = 0;
    bool Create(int texels);
    void Release();
};

// Rectangles of texels copied from one depth map into another of the same size. Where the
// context copies images, each rectangle goes texel for texel at once, on the program's thread:
// drawn instead, a copy costs the rasteriser dozens of instructions a texel. Elsewhere all of
// them are drawn into the target in a single draw, in one scene: a blit each would go to the
// rasteriser on its own, and the program would wait for its threads at every one.
class DepthRectCopier {
  public:
    bool Create();
    void Release();
    // Best before anything of this frame is drawn into `to`, so that it is not the rasteriser's
    // to finish first. May leave `to`'s framebuffer bound, with its depth test set to take every
    // fragment; draws with `program` (the renderer's copyDepth) on texture unit 1.
    void Copy(GLuint program, const ShadowMap& from, const ShadowMap& to,
              const std::vector<TexelRect>& rects);
    // Tests: draw the copy even where the context copies images.
    static inline bool alwaysDraw = false;

  private:
    void Draw(GLuint program, const ShadowMap& from, const ShadowMap& to,
              const std::vector<TexelRect>& rects);
    GLuint vao_ = 0, vbo_ = 0, sampler_ = 0;
    std::vector<float> corners_;
};

}  // namespace engine
