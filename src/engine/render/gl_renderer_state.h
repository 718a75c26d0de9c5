#pragma once
// What the renderer keeps from frame to frame, shared by the files of its passes.
#include "engine/render/gl_programs.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/gl_resources.h"
#include "engine/render/scene_batcher.h"
#include "engine/render/shadow_frustum.h"

#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine {

class MeshRenderer;

struct GlRenderer::State {
    GlPrograms programs;
    ViewBuffer view;
    bool viewBufferFailed = false;
    GLuint emptyVao = 0;
    std::array<std::array<GpuMesh, kPrimitiveTypes>, kPrimitiveDetails> primitives;
    std::map<BatchKey, GpuBatch> batches;
    SceneBatcher batcher;
    std::vector<MeshRenderer*> loose;
    // The loose renderers' parts of a pass, by primitive, detail and handedness, drawn as
    // instances; and the buffer they are uploaded to.
    std::array<std::vector<InstanceAttributes>, kPrimitiveDetails * kPrimitiveTypes * 2>
        instanceGroups;
    std::vector<InstanceAttributes> instanceUpload;
    GLuint instanceVbo = 0;
    GLuint identityInstance = 0;  // the one instance a scenery batch is drawn as
    size_t trianglesNotHandedOver = 0;  // drawn since the rasteriser was last flushed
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
    DepthRectCopier depthCopier;                // the scenery's depths into a caster map
    size_t nextShadows = 0;                     // the one to draw when the casters move
    const CasterShadows* shadowRead = nullptr;  // what the views read this frame; none: no shadows
    GLuint vao2d = 0, vbo2d = 0;
    std::unordered_map<uint64_t, GpuTexture> textures;
};

}  // namespace engine
