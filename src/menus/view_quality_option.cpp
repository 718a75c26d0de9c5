/*
 * Keeps the stored render scale, the renderer and the row's markers in step. Start only marks the
 * stored choice, while Choose stores, applies and marks a new one.
 */
#include "menus/view_quality_option.h"

#include <cmath>
#include <iterator>

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"
#include "engine/render/render_scale.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ViewQualityOption)

namespace {
constexpr int kChoiceCount = static_cast<int>(std::size(ViewQualityOption::kShares));
}  // namespace

void ViewQualityOption::Reflect(engine::TypeBuilder<ViewQualityOption>& t) {
    t.Field("markers", &ViewQualityOption::markers).Method("Choose", &ViewQualityOption::Choose);
}

int ViewQualityOption::ChoiceFor(float storedShare) {
    // Written as a negated test so that NaN also falls to automatic.
    if (!(storedShare > 0)) return 0;
    // Starts at 1 so that a small positive share such as 0.1 gives the coarsest fixed choice, not
    // automatic. A tie keeps the coarser one: 0.625 gives 0.5.
    int nearest = 1;
    for (int k = 2; k < kChoiceCount; ++k)
        if (std::fabs(kShares[k] - storedShare) < std::fabs(kShares[nearest] - storedShare)) nearest = k;
    return nearest;
}

void ViewQualityOption::Start() {
    ShowMarker(ChoiceFor(engine::Prefs::GetFloat(keys::render_scale)));
}

void ViewQualityOption::Choose(int choice) {
    if (choice < 0 || choice >= kChoiceCount) return;
    engine::Prefs::SetFloat(keys::render_scale, kShares[choice]);
    engine::RenderScale::Set(kShares[choice]);
    ShowMarker(choice);
}

void ViewQualityOption::ShowMarker(int choice) {
    // Empty entries are skipped, but still count as positions.
    for (size_t k = 0; k < markers.size(); ++k)
        if (markers[k]) markers[k]->SetActive(static_cast<int>(k) == choice);
}

}  // namespace game
