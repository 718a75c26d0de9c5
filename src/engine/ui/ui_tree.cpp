#include "engine/ui/ui_tree.h"

#include "engine/runtime/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

#include <algorithm>

namespace engine {

namespace {
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(GameObject* go, Canvas* canvas, float scale, std::optional<Rect> clip, bool isRoot, std::vector<UiElement>& out) {
    if (!go->activeInHierarchy()) return;
    if (!isRoot && go->GetComponent<Canvas>()) return;  // a nested canvas draws in its own turn
    const RectTransform* rt = go->GetComponent<RectTransform>();
    const Rect rect = rt ? rt->ScreenRect() : Rect{};
    if (rt)
        for (Graphic* g : go->GetComponents<Graphic>())
            if (g->enabled()) out.push_back({g, canvas, rect, clip, scale});
    if (rt && go->GetComponent<RectMask2D>()) clip = Intersect(clip, rect);
    for (Transform* child : go->transform()->children()) Visit(child->gameObject(), canvas, scale, clip, false, out);
}
}  // namespace

std::vector<UiElement> CollectUi() {
    std::vector<UiElement> out;
    for (Canvas* c : Canvas::Sorted()) Visit(c->gameObject(), c, c->scaleFactor(), std::nullopt, true, out);
    return out;
}

void DrawUi(DrawList2D& list, const std::vector<UiElement>& elements) {
    for (const UiElement& e : elements) {
        if (e.clip) list.PushClip(*e.clip);
        e.graphic->Draw(list, e.rect, e.scale);
        if (e.clip) list.PopClip();
    }
}

}  // namespace engine
