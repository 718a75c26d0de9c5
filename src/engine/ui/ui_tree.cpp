#include "engine/ui/ui_tree.h"

#include "engine/window/screen.h"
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

// Walks one canvas's tree. Each rectangle is laid out in its parent's, handed down, with the
// scale of the canvas the tree belongs to (`rectScale`: its object's first canvas, as
// RectTransform::canvasScale finds it), so the walk gives exactly ScreenRect's answers.
struct Walk {
    Canvas* canvas;
    float scale;      // drawing scale: this canvas's
    float rectScale;  // layout scale
    Rect screen;
    std::vector<UiElement>& out;

    void Visit(GameObject* go, const Rect* parentRect, std::optional<Rect> clip, bool isRoot) {
        if (!go->activeInHierarchy()) return;
        if (!isRoot && go->GetComponent<Canvas>()) return;  // a nested canvas draws in its own turn
        const RectTransform* rt = go->GetComponent<RectTransform>();
        Rect rect{};
        if (rt) rect = isRoot ? rt->ScreenRect() : rt->ScreenRectIn(parentRect ? *parentRect : screen, rectScale);
        bool masked = false;
        if (rt)
            for (Component* c : go->Components()) {
                if (Graphic* g = GameObject::As<Graphic>(c); g && g->enabled()) out.push_back({g, canvas, rect, clip, scale});
                masked = masked || GameObject::As<RectMask2D>(c);
            }
        if (masked) clip = Intersect(clip, rect);
        for (Transform* child : go->transform()->children()) Visit(child->gameObject(), rt ? &rect : nullptr, clip, false);
    }
};
}  // namespace

std::vector<UiElement> CollectUi() {
    const std::vector<Canvas*> canvases = Canvas::Sorted();
    return CollectUi(canvases.data(), canvases.data() + canvases.size());
}

std::vector<UiElement> CollectUi(const Canvas* const* first, const Canvas* const* last) {
    std::vector<UiElement> out;
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (; first != last; ++first) {
        Canvas* c = const_cast<Canvas*>(*first);
        Walk walk{c, c->scaleFactor(), c->gameObject()->GetComponent<Canvas>()->scaleFactor(), screen, out};
        walk.Visit(c->gameObject(), nullptr, std::nullopt, true);
    }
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
