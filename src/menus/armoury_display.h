#pragma once
// What the gun shop and the part page share on screen: the stat displays, the one-shot sounds,
// the rifle's turntable model and part nodes, and the camera that frames the rifle.
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "menus/armoury_tables.h"

#include <string>
#include <vector>

namespace game::armoury {

// A stat display: child 0's child 0 is the bar (its fill), child 1 the figure as text.
void ShowFigure(const engine::Ref<engine::GameObject>& display, StatFigure figure);
// Writes the four stat displays of a rifle from the stored part levels.
void ShowStats(int rifle, const std::array<engine::Ref<engine::GameObject>, 4>& displays);

// A copy of a sound object plays it to its end, whatever happens to the original.
void PlayCopy(const engine::Ref<engine::GameObject>& sound);

// The rifle's turntable model (its first child), or null.
engine::GameObject* Turntable(const engine::GameObject& rifle);
// Turntable spin and the box collider a drag needs, both on the turntable model.
void SetTurntable(const engine::GameObject& rifle, bool spin, bool collider);
// The levels of a part on a rifle: the children of the part's node in the rifle's model.
std::vector<engine::Ref<engine::GameObject>> PartModels(const engine::GameObject& rifle, Part part);

// Moves a UI object onto a spot of the same parent (its anchored place), or any object onto a
// spot's world position.
void PlaceAt(engine::GameObject& moved, engine::Transform& spot);

// The follow camera on `camera` frames the active object with `tag`, at `offset`.
void Frame(const engine::Ref<engine::GameObject>& camera, const char* tag, engine::Vector3 offset);

inline constexpr const char* kRifleTag = "GUN";
inline const engine::Vector3 kShopOffset{0.18f, 0.31f, -0.7f};
inline const engine::Vector3 kBrowseOffset{0, 0.3f, -1};

}  // namespace game::armoury
