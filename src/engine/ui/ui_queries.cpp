/*
 * Answers questions about the live UI by object path or object: a text, the active elements and a
 * screen rectangle. The lookups return nullopt when the object or component is missing, which
 * keeps that apart from an empty text.
 */
#include "engine/ui/ui_queries.h"

#include "engine/runtime/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

// Returns the raw string, rich-text tags included; ShownTextAt gives it as displayed.
std::optional<std::string> TextAt(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    const Text* t = go ? go->GetComponent<Text>() : nullptr;
    if (!t) return std::nullopt;
    return t->text;
}

std::optional<std::string> ShownTextAt(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    const Text* t = go ? go->GetComponent<Text>() : nullptr;
    if (!t) return std::nullopt;
    return t->shownText();
}

namespace {
// Lists parents before children. An inactive object ends its branch, and so does a nested canvas,
// since only the starting object may be one.
void Collect(const GameObject* go, bool isRoot, std::vector<std::string>& out) {
    if (!go->activeInHierarchy()) return;
    if (!isRoot && go->GetComponent<Canvas>()) return;
    // An object with neither component is left out, but its children are still visited.
    if (go->GetComponent<RectTransform>() || go->GetComponent<Canvas>()) out.push_back(go->transform()->Path());
    for (Transform* c : go->transform()->children()) Collect(c->gameObject(), false, out);
}
}  // namespace

std::vector<std::string> ActiveUiPaths() {
    std::vector<std::string> out;
    for (Canvas* c : Canvas::Sorted()) Collect(c->gameObject(), true, out);
    return out;
}

std::optional<Rect> ScreenRectOf(const GameObject* go) {
    const RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) return std::nullopt;
    return rt->ScreenRect();
}

}  // namespace engine
