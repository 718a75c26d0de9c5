/*
 * Keeps the list of enabled renderers and resolves each one's model by name, caching the result.
 * Version counters let callers notice a changed set or material without comparing contents.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/runtime/engine.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<MeshRenderer*> gVisible;
// Moves on with each enable and disable, so an unchanged number means an unchanged list.
uint64_t gVisibleVersion = 0;
}  // namespace

ENGINE_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("model", &MeshRenderer::model)
        .Field("color", &MeshRenderer::color)
        .Field("castShadows", &MeshRenderer::castShadows);
}

void MeshRenderer::OnEnable() {
    resolvedModel();  // a broken model file is reported when the scene loads, not at first draw
    gVisible.push_back(this);
    ++gVisibleVersion;
}

void MeshRenderer::OnDisable() {
    std::erase(gVisible, this);
    ++gVisibleVersion;
}

void MeshRenderer::SetColor(const Color& c) {
    // A direct write to the public field leaves the version as it was; MarkChanged() must then
    // follow.
    color = c;
    ++materialVersion_;
}

const Model* MeshRenderer::resolvedModel() const {
    if (!model) return nullptr;
    if (resolvedName_ != model.name) {
        // Noted before the load is tried, so a broken model fails the run once and later calls
        // return null without reading it again.
        resolvedName_ = model.name;
        resolved_ = nullptr;
        try {
            resolved_ = model.Get();
        } catch (const ContentError& e) {
            Engine::Current().Fail(Describe() + ": " + e.what());
        }
    }
    return resolved_;
}

const std::vector<MeshRenderer*>& MeshRenderer::Visible() {
    return gVisible;
}
uint64_t MeshRenderer::VisibleSetVersion() {
    return gVisibleVersion;
}

}  // namespace engine
