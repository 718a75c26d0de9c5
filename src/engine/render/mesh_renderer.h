#pragma once
// Draws a primitive or a composite model in one material colour at its object's pose. Only
// renderers that are enabled on active objects are drawn (they list themselves while so). A
// model that cannot be read is broken content: the run is failed with the file's name and the
// renderer draws nothing.
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"

#include <vector>

namespace engine {

class MeshRenderer : public Behaviour {
    ENGINE_COMPONENT(MeshRenderer, Behaviour)
  public:
    PrimitiveType mesh = PrimitiveType::Box;
    Asset<Model> model;  // when set, drawn instead of `mesh`
    Color color = Color::White();
    bool castShadows = true;

    void OnEnable() override;
    void OnDisable() override;
    void SetColor(const Color& c);
    // The model named by `model`, read once per name; null when none is named or it is broken.
    const Model* resolvedModel() const;
    // Moves on when the colour or shape changes, so cached batches know to rebuild.
    uint64_t materialVersion() const { return materialVersion_; }
    void MarkChanged() { ++materialVersion_; }

    static const std::vector<MeshRenderer*>& Visible();
    static uint64_t VisibleSetVersion();

    static void Reflect(TypeBuilder<MeshRenderer>& t);

  private:
    uint64_t materialVersion_ = 0;
    mutable std::string resolvedName_;
    mutable const Model* resolved_ = nullptr;
};

}  // namespace engine
