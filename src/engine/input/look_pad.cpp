/*
 * Keeps a list of every pad alive and turns drags on a pad into one-frame axis deltas in the input
 * system, which sums them with the axis's other sources.
 */
#include "engine/input/look_pad.h"

#include "engine/input/input_system.h"
#include "engine/runtime/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Built at first use, so it exists before the first pad registers itself.
std::vector<LookPad*>& All() {
    static std::vector<LookPad*> all;
    return all;
}
}  // namespace

const std::vector<LookPad*>& LookPad::Instances() { return All(); }

ENGINE_REGISTER_COMPONENT(LookPad)

void LookPad::Reflect(TypeBuilder<LookPad>& t) {
    t.Field("horizontalAxis", &LookPad::horizontalAxis)
        .Field("verticalAxis", &LookPad::verticalAxis)
        .Field("sensitivity", &LookPad::sensitivity)
        .Field("locked", &LookPad::locked)
        .Method("SetLocked", &LookPad::SetLocked);
}

LookPad::LookPad() { All().push_back(this); }
LookPad::~LookPad() { std::erase(All(), this); }

void LookPad::OnDrag(const PointerEventData& e) {
    if (locked) return;
    const RectTransform* rt = GetComponent<RectTransform>();
    // Dividing by the canvas scale makes a drag count alike at any scale: a delta of 40 at scale 2
    // and sensitivity 0.05 adds 1.
    const float scale = rt ? rt->canvasScale() : 1.0f;
    InputSystem& input = InputSystem::Current();
    if (!horizontalAxis.empty()) input.AddAxisDelta(horizontalAxis, e.delta.x / scale * sensitivity);
    if (!verticalAxis.empty()) input.AddAxisDelta(verticalAxis, e.delta.y / scale * sensitivity);
}

// Locked and disabled pads count too, since pads register on construction.
bool LookPad::Feeds(const std::string& axis) {
    return std::any_of(All().begin(), All().end(),
                       [&](const LookPad* p) { return p->horizontalAxis == axis || p->verticalAxis == axis; });
}

}  // namespace engine
