/*
 * Creates, fills and deletes the GL objects behind the renderer: mesh buffers, scenery batches,
 * the off-screen view buffer and the shadow maps, with a copier of depth rectangles between maps.
 * The structs hold plain GL names, where 0 means nothing is held, and their Release methods put
 * the names back to 0. Nothing here is freed by a destructor, so the owner calls Release while the
 * context is current. A batch uploads its meshes through GpuMesh, whose vertex array also reads
 * per-instance attributes from a buffer that the caller supplies.
 */
#include "engine/render/gl_resources.h"

#include <algorithm>
#include <cstddef>

namespace engine {

// Identity matrices and a white tint change nothing when multiplied in, so geometry drawn with
// this instance keeps its own positions, normals and colours.
InstanceAttributes InstanceAttributes::Identity() {
    return {.model = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
            .normal = {1, 0, 0, 0, 1, 0, 0, 0, 1},
            .tint = {1, 1, 1, 1}};
}

namespace {
// A matrix attribute takes one location per column: the model matrix fills 3 to 6, the normal
// matrix 7 to 9, and the tint follows at 10. Locations 0 to 2 belong to the mesh's own vertices.
constexpr GLuint kModelLocation = 3, kNormalLocation = 7, kTintLocation = 10;

// Works on the bound vertex array, which records both settings.
void EnableInstanceAttributes() {
    for (GLuint l = kModelLocation; l <= kTintLocation; ++l) {
        glEnableVertexAttribArray(l);
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(l, 1);
    }
}
}  // namespace

// Makes instance 0 of the next draw read element `first` of the buffer, by adding whole strides to
// each offset. The target vertex array must be bound already. The buffer stays bound to
// GL_ARRAY_BUFFER afterwards.
void PointInstanceAttributes(GLuint buffer, size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto at = [first](size_t offset) {
        return reinterpret_cast<void*>(first * sizeof(InstanceAttributes) + offset);
    };
    constexpr GLsizei stride = sizeof(InstanceAttributes);
    // Columns of the model matrix are 16 bytes apart, so column 2 starts 32 bytes into it; those
    // of the normal matrix below are 12 apart.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kModelLocation + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceAttributes, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kNormalLocation + c, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceAttributes, normal) + c * 3 * sizeof(float)));
    glVertexAttribPointer(kTintLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(InstanceAttributes, tint)));
}

// The attribute layout is recorded once, on the first upload; later uploads refill the same
// buffers, so the recorded pointers stay valid. `instances` is therefore read only on that first
// call or after a Release.
void GpuMesh::Upload(const Mesh& m, GLuint instances) {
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
        // Normalised bytes: a stored 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        EnableInstanceAttributes();
        PointInstanceAttributes(instances, 0);
    }
    glBindVertexArray(vao);
    // Needed even after the setup above, which leaves the instance buffer bound here. The index
    // buffer needs no such call, as its binding is part of the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)),
                 m.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    indexCount = static_cast<GLsizei>(m.indices.size());
}

void GpuMesh::Release() {
    if (!vao) return;
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
    vao = vbo = ibo = 0;
}

// Clamps to the levels held: with 3 held, -1 gives level 0 and 7 gives level 2. Needs an Update
// first, since `held` must be at least 1.
const GpuMesh& GpuBatch::AtDetail(int detail) const {
    return details[std::min(static_cast<size_t>(std::max(detail, 0)), held - 1)];
}

// Uploads only when the batch's version differs from the one last uploaded. A batch without
// coarser meshes holds level 0 alone, and levels left from an earlier version are released.
void GpuBatch::Update(const StaticBatch& batch, GLuint identity) {
    if (version == batch.version) return;
    held = batch.coarser.empty() ? 1 : details.size();
    for (size_t d = 0; d < details.size(); ++d) {
        if (d < held)
            details[d].Upload(batch.AtDetail(static_cast<int>(d)), identity);
        else
            details[d].Release();
    }
    version = batch.version;
}

void GpuBatch::Release() {
    for (GpuMesh& m : details) m.Release();
    held = 0;
    version = 0;
}

// Sets the texture bound on the active unit. The minifying filter has to be set because GL's
// default expects mipmaps, and a texture with level 0 alone would be incomplete.
void FilteredAndClamped(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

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

// Keeps the buffer while the size is unchanged and rebuilds it otherwise, which loses its
// contents. A rebuild leaves framebuffer 0 bound, so bind `fbo` after this call.
bool ViewBuffer::Ensure(int w, int h) {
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
    // Recorded only on success; after a failure everything is 0 and the next call tries again.
    width = w;
    height = h;
    return true;
}

void ViewBuffer::Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colour) glDeleteTextures(1, &colour);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = colour = depth = 0;
    width = height = 0;
}

bool ShadowMap::Create(int texels) {
    size = texels;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    // Linear: each lookup compares the four nearest texels and blends them.
    FilteredAndClamped(GL_LINEAR);
    // Lookups through a shadow sampler return a comparison, not a depth: against a stored 0.5, a
    // reference of 0.4 passes and gives 1, while 0.6 gives 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    // The framebuffer has depth alone, so colour drawing and reading are turned off for it;
    // otherwise it could count as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) Release();
    return ok;
}

void ShadowMap::Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (tex) glDeleteTextures(1, &tex);
    fbo = tex = 0;
}

bool DepthRectCopier::Create() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    // Depths read as values: the map's own sampling compares them.
    glGenSamplers(1, &sampler_);
    // Nearest, so that a copied depth is one texel's exact value and not a blend across an edge.
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler_, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    return vao_ && vbo_ && sampler_;
}

void DepthRectCopier::Release() {
    if (sampler_) glDeleteSamplers(1, &sampler_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vao_ = vbo_ = sampler_ = 0;
}

// Copies each rectangle to the same place in the other map. The direct copy needs a GL function
// beyond 3.3, whose pointer is null where the driver lacks it; then the rectangles are drawn
// instead. Only that path uses `program`.
void DepthRectCopier::Copy(GLuint program, const ShadowMap& from, const ShadowMap& to,
                           const std::vector<TexelRect>& rects) {
    if (rects.empty()) return;
    if (!glCopyImageSubData || alwaysDraw) {
        Draw(program, from, to, rects);
        return;
    }
    // The far edges are exclusive: x0 = 10 and x1 = 14 copy the four texels 10 to 13.
    for (const TexelRect& r : rects)
        glCopyImageSubData(from.tex, GL_TEXTURE_2D, 0, r.x0, r.y0, 0, to.tex, GL_TEXTURE_2D, 0,
                           r.x0, r.y0, 0, r.x1 - r.x0, r.y1 - r.y0, 1);
}

// Writes the depths by drawing two triangles per rectangle into `to`. It leaves that framebuffer
// and viewport set, culling off and the depth function at GL_ALWAYS, so the next pass must set
// what it needs.
void DepthRectCopier::Draw(GLuint program, const ShadowMap& from, const ShadowMap& to,
                           const std::vector<TexelRect>& rects) {
    glBindFramebuffer(GL_FRAMEBUFFER, to.fbo);
    glViewport(0, 0, to.size, to.size);
    glDisable(GL_CULL_FACE);
    // GL writes no depth while the depth test is off, so it stays on and GL_ALWAYS lets every
    // fragment replace what was there, nearer or farther.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    corners_.clear();
    for (const TexelRect& r : rects) {
        const float x0 = static_cast<float>(r.x0), y0 = static_cast<float>(r.y0);
        const float x1 = static_cast<float>(r.x1), y1 = static_cast<float>(r.y1);
        corners_.insert(corners_.end(), {x0, y0, x1, y0, x0, y1, x0, y1, x1, y0, x1, y1});
    }
    glUseProgram(program);
    glUniform1f(glGetUniformLocation(program, "uSize"), static_cast<float>(from.size));
    glUniform1i(glGetUniformLocation(program, "uDepths"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, from.tex);
    // While bound, the sampler object overrides the texture's own filter and comparison settings,
    // so the map itself need not be changed.
    glBindSampler(1, sampler_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(float)),
                 corners_.data(), GL_STREAM_DRAW);
    // Two floats make a corner: 3 rectangles give 36 floats and 18 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size() / 2));
    // Left bound, the sampler would go on overriding whatever texture is next read through unit 1,
    // turning off a shadow map's comparison.
    glBindSampler(1, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
