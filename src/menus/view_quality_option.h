#pragma once
// The settings' picture-quality row: automatic, or the 3D view drawn at a fixed share of the
// window's resolution. The choice is stored as "render_scale" (0: automatic) and takes effect at
// once; each choice's button has a marker child shown while that choice is the one in force.
#include <vector>

#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"

namespace game {

class ViewQualityOption : public engine::Behaviour {
    ENGINE_COMPONENT(ViewQualityOption, engine::Behaviour)
  public:
    // The markers of the choices, in the order of kShares.
    std::vector<engine::Ref<engine::GameObject>> markers;

    void Start() override;
    void Choose(int choice);

    // Automatic, then the fixed shares from coarse to full.
    static constexpr float kShares[] = {0.0f, 0.5f, 0.75f, 1.0f};
    // The choice nearest a stored share (automatic for anything not positive).
    static int ChoiceFor(float storedShare);

    static void Reflect(engine::TypeBuilder<ViewQualityOption>& t);

  private:
    void ShowMarker(int choice);
};

}  // namespace game
