/*
 * Keeps a list of the enabled canvases, filled by OnEnable and emptied by OnDisable, and works out
 * from it which ones are shown and in what order they draw. Scale and visibility are computed
 * afresh on each call, so changed fields take effect at once.
 */
#include "engine/ui/canvas.h"

#include "engine/window/screen.h"
#include "engine/runtime/game_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::vector<Canvas*> gCanvases;
}

ENGINE_REGISTER_COMPONENT(Canvas)

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

void Canvas::OnEnable() { gCanvases.push_back(this); }
void Canvas::OnDisable() { std::erase(gCanvases, this); }

float Canvas::scaleFactor() const {
    // Either axis left at zero turns scaling off, which also avoids dividing by zero below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blending logarithms lets a doubled width and a halved height cancel out at match 0.5. With
    // reference 800x600, screen 1600x600 and match 0.5, the logs are 1 and 0 and the factor is
    // 2^0.5, about 1.41.
    const float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    return std::exp2(Mathf::Lerp(w, h, matchWidthOrHeight));
}

bool Canvas::IsShown() const {
    if (!isActiveAndEnabled()) return false;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->GetComponent<Canvas>(); c && !c->enabled()) return false;
    return true;
}

std::vector<Canvas*> Canvas::Sorted() {
    std::vector<Canvas*> out;
    out.reserve(gCanvases.size());
    // Each goes after those of the same order already there, as a stable sort would place it.
    for (Canvas* c : gCanvases)
        if (c->IsShown())
            out.insert(std::upper_bound(out.begin(), out.end(), c->sortingOrder,
                                        [](int order, const Canvas* other) { return order < other->sortingOrder; }),
                       c);
    return out;
}

}  // namespace engine
