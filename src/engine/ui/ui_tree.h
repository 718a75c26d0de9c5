#pragma once
// The UI as drawn this moment: every enabled graphic on an active object under a shown canvas,
// in drawing order (canvases by sorting order, each tree parent first, siblings in order), with
// its screen rectangle and the clip of the masks above it. Drawing and hit tests both use it.
#include "engine/render/draw_list_2d.h"

#include <optional>
#include <vector>

namespace engine {

class Graphic;
class Canvas;

struct UiElement {
    Graphic* graphic;
    Canvas* canvas;
    Rect rect;
    std::optional<Rect> clip;
    float scale;
};

std::vector<UiElement> CollectUi();
// The same for the given canvases only, in the order given (a tail of Canvas::Sorted() gives the
// tail of CollectUi() that those canvases draw).
std::vector<UiElement> CollectUi(const Canvas* const* first, const Canvas* const* last);
void DrawUi(DrawList2D& list, const std::vector<UiElement>& elements);

}  // namespace engine
