/*
 * Halts the guards and sends them back in three steps that must run in order. The caller keeps the
 * saved places between the first and last step, and leaves a short delay before the last so that
 * active followers can reverse.
 */
#include "characters/level_scripts/guards_turn_back.h"

#include "characters/level_parts.h"
#include "core/anim_names.h"
#include "core/scene_names.h"
#include "engine/motion/spline_follower.h"
#include "engine/runtime/game_object.h"

namespace game::level_ai::guards {

namespace {
constexpr engine::Vector3 kFacingBack{0, 180, 0};
}

void StandNervous(std::array<float*, kGuards> saved) {
    SetPaths(0, kLast, false);
    for (int i = 0; i < kNervousCharacters; ++i) {
        SetOnCharacter(i, params::kNervous, true);
        // Cleared so that the rifle run does not compete with the nervous stance; TurnAtPathEnd
        // swaps the two bools back.
        SetOnCharacter(i, params::kRifleRun, false);
    }
    for (int i = 0; i < kGuards; ++i)
        if (engine::SplineFollower* follower = FollowerOf(i))
            *saved[static_cast<size_t>(i)] = static_cast<float>(follower->percent);
    if (engine::GameObject* cubes = engine::GameObject::Find(names::kFailCubes))
        for (int i = 0; i < kEscapePoints; ++i) ShowChild(cubes, i, true, names::kFailCubes);
}

void TurnAtPathEnd(bool runBack) {
    for (int i = 0; i < kGuards; ++i)
        if (engine::SplineFollower* follower = FollowerOf(i)) {
            // At 1 with PingPong, an active follower reverses its direction. RunBackFrom then
            // restores a place such as 0.4, and Stop keeps it from bouncing again at the start.
            follower->percent = 1;
            follower->endBehaviour = engine::PathEnd::PingPong;
        }
    if (!runBack) return;
    SetPaths(0, kLast, true);
    SetOnCharacters(params::kNervous, false, 0, kLast);
    SetOnCharacters(params::kRifleRun, true, 0, kLast);
}

void RunBackFrom(std::array<float, kGuards> saved) {
    for (int i = 0; i < kGuards; ++i)
        if (engine::SplineFollower* follower = FollowerOf(i)) {
            follower->percent = saved[static_cast<size_t>(i)];
            follower->rotationOffset = kFacingBack;
            follower->endBehaviour = engine::PathEnd::Stop;
        }
}

}  // namespace game::level_ai::guards
