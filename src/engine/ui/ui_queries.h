#pragma once
// What scripts and state dumps read from the UI.
#include "engine/render/draw_list_2d.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// The text of the Text component on the active object at `path` (a name or a path), tags
// included; none when there is no such object or it has no Text.
std::optional<std::string> TextAt(const std::string& path);
// The same with colour tags removed, as the player reads it.
std::optional<std::string> ShownTextAt(const std::string& path);
// Paths ("Canvas/Panel/Button") of the active UI objects under shown canvases, in drawing order.
std::vector<std::string> ActiveUiPaths();
// The screen rectangle of a UI object (none without a RectTransform).
std::optional<Rect> ScreenRectOf(const GameObject* go);

}  // namespace engine
