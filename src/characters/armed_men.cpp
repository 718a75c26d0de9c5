/*
 * Poses a level's armed men and rifles by finding them by tag or name on each call and changing
 * them in place; nothing is kept between calls, so order and timing are the caller's. Turning the
 * men, raising a rifle and switching flashes are independent steps. Absent rifles are passed over
 * silently.
 */
#include "characters/armed_men.h"

#include "characters/level_parts.h"
#include "core/anim_names.h"
#include "core/scene_names.h"
#include "core/tags.h"
#include "engine/anim/animator_of.h"
#include "engine/platform/log.h"
#include "engine/runtime/game_object.h"

#include <string>

namespace game::level_ai::armed_men {

namespace {

// Markers of the rifles' firing positions, numbered like the rifles ("Gun Pos1" ... "Gun Pos3").
constexpr const char* kGunPosPrefix = "Gun Pos";

std::string RifleName(int n) {
    return std::string(names::kEnemyGun) + std::to_string(n);
}

void SetFlash(engine::GameObject* rifle, bool on) {
    if (!rifle) return;
    if (engine::Transform* flash = rifle->transform()->GetChild(kMuzzleFlashChild))
        flash->gameObject()->SetActive(on);
}

}  // namespace

// Men without an animator are warned about but stay in the result, so a caller can't assume each
// one is animated. The pointers are plain and don't keep the men alive.
std::vector<engine::GameObject*> TurnAndShoot(engine::GameObject* player) {
    std::vector<engine::GameObject*> men =
        engine::GameObject::FindGameObjectsWithTag(tags::kCriminal);
    for (engine::GameObject* man : men) {
        if (player) man->transform()->LookAt(*player->transform());
        if (engine::Animator* animator = engine::AnimatorOf(man))
            animator->SetBool(params::kShoot, true);
        else
            engine::log::Warn(fmt::format(
                "level reaction: armed man \"{}\" has no animation controller", man->name()));
    }
    return men;
}

void RaiseRifle(int n) {
    engine::GameObject* rifle = engine::GameObject::Find(RifleName(n));
    // A level without this rifle is normal and passes quietly; a rifle without its marker is
    // logged and left where it is. For n = 2 the pair is "Enemy Gun2" and "Gun Pos2".
    if (!rifle) return;
    const std::string markerName = kGunPosPrefix + std::to_string(n);
    engine::GameObject* marker = engine::GameObject::Find(markerName);
    if (!marker) {
        engine::log::Warn(
            fmt::format("level reaction: \"{}\" has no marker \"{}\"", rifle->name(), markerName));
        return;
    }
    // Copies the pose once, without parenting, so moving the marker later doesn't carry the rifle
    // along.
    rifle->transform()->SetPositionAndRotation(marker->transform()->position(),
                                               marker->transform()->rotation());
}

void SetLoopFlashes(bool on) {
    // Rifle numbers start at 1, hence the inclusive bound; a gap in the numbering doesn't stop the
    // rest.
    for (int n = 1; n <= kLoopRifles; ++n) SetFlash(engine::GameObject::Find(RifleName(n)), on);
}

void SetSingleFlash(bool on) {
    SetFlash(engine::GameObject::Find(names::kEnemyGun), on);
}

}  // namespace game::level_ai::armed_men
