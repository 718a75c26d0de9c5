#pragma once
// The armed men of a level opening fire on the player: every object tagged "Criminal" turns to
// face the player's position and shoots; their rifles ("Enemy Gun" + n) are brought up to their
// firing markers ("Gun Pos" + n) and flash at the muzzle (each rifle's child 0).
#include "engine/runtime/component.h"

#include <vector>

namespace game::level_ai::armed_men {

inline constexpr int kMuzzleFlashChild = 0;
inline constexpr int kLoopRifles = 3;  // "Enemy Gun1" ... "Enemy Gun3" flash in the loop

// Every armed man, in the order the scene is searched; each turns to `player` (when there is one)
// and gets "Shoot".
std::vector<engine::GameObject*> TurnAndShoot(engine::GameObject* player);
// Moves "Enemy Gun" + n to the position and rotation of "Gun Pos" + n when that rifle exists.
void RaiseRifle(int n);
// Shows or hides the muzzle flash of each of "Enemy Gun1" ... "Enemy Gun3" that exists.
void SetLoopFlashes(bool on);
// Shows or hides the muzzle flash of the single "Enemy Gun", when it exists.
void SetSingleFlash(bool on);

}  // namespace game::level_ai::armed_men
