#pragma once
// What the hit-point holders share: the damage rule, the dead-body swap with its pose copy, and
// the score credit to the bullet package's score counter.
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"

#include <vector>

namespace game::death {

// Damage on a living holder: records the distance and lowers `hp`; false (and nothing changed)
// when the holder is already dead (`hp` < 1).
bool TakeDamage(int& hp, float& distancedamage, int damage, float distance);

// True when `suffix` picks an entry of `deadbody`.
bool ValidIndex(const std::vector<engine::PrefabRef>& deadbody, int suffix);

// A copy of `body` at the character's world position and rotation, or null when the template
// cannot be made.
engine::GameObject* SpawnAt(const engine::PrefabRef& body, const engine::Transform& character);

// Poses `dst` like `src`: world position and rotation, then each child of `dst` like the child of
// `src` with the same name, level by level. Children without a namesake keep their pose.
void CopyTransformsRecurse(const engine::Transform* src, engine::GameObject* dst);

// Credits the scene's score counter, when there is one: `score`, or five times it for a head
// kill (`suffix` 2), with the distance of the shot.
void CreditScore(int score, int suffix, float distance);

inline constexpr int kHeadSuffix = 2;
inline constexpr int kHeadScoreFactor = 5;

}  // namespace game::death
