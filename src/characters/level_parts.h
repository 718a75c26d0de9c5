#pragma once
// The parts of the current level object that the reaction script drives by child index: the people
// under "Characters" (their animation controllers) and the paths under "Paths Run" (activating a
// path starts its follower moving its rider). `last` means up to the last child.
#include "engine/runtime/component.h"

#include <string>

namespace engine {
class Animator;
class SplineFollower;
}  // namespace engine

namespace game::level_ai {

inline constexpr int kLast = -1;

engine::GameObject* Characters();
engine::GameObject* PathsRun();

// Child i of "Characters" or of "Paths Run"; null (with a warning) when it is not there.
engine::GameObject* Character(int i);
engine::GameObject* Path(int i);
// The follower of path i; null (with a warning) when there is none.
engine::SplineFollower* FollowerOf(int i);

// Activates (or deactivates) children first ... last of "Paths Run".
void SetPaths(int first, int last, bool active);
// Sets bool `param` on the controllers of characters first ... last.
void SetOnCharacters(const char* param, bool value, int first, int last);
void SetOnCharacter(int i, const char* param, bool value);
void TriggerOnCharacter(int i, const char* param);
// Enables the controllers of characters first ... last.
void EnableAnimators(int first, int last);
// Shows or hides child `child` of `go`, when both are there (a warning otherwise).
void ShowChild(engine::GameObject* go, int child, bool active, const char* what);

}  // namespace game::level_ai
