/*
 * Finds characters and paths by child index under two named scene objects and switches them or
 * sets their animation parameters. Lookups go through ChildOf, which logs what is missing and
 * returns null, so a reaction carries on with the parts that exist. The range functions turn kLast
 * into a real index first and then work child by child. No pointers are kept between calls, so
 * each call sees the level as it currently is.
 */
#include "characters/level_parts.h"

#include "core/scene_names.h"
#include "engine/anim/animator_of.h"
#include "engine/motion/spline_follower.h"
#include "engine/platform/log.h"
#include "engine/runtime/game_object.h"

namespace game::level_ai {

namespace {

// parentName serves only the warnings, since a null parent cannot supply its own name.
engine::GameObject* ChildOf(engine::GameObject* parent, int i, const char* parentName) {
    if (!parent) {
        engine::log::Warn(fmt::format("level reaction: no object \"{}\" in the level", parentName));
        return nullptr;
    }
    engine::Transform* child = parent->transform()->GetChild(i);
    if (!child) {
        engine::log::Warn(fmt::format("level reaction: \"{}\" has no child {}", parentName, i));
        return nullptr;
    }
    return child->gameObject();
}

int ChildCount(engine::GameObject* parent) {
    return parent ? parent->transform()->childCount() : 0;
}

// The index range first ... last of a parent's children, `last` resolved.
int LastIndex(engine::GameObject* parent, int last) {
    // With 4 children kLast becomes 3; with none, or a null parent, it becomes -1 and the callers'
    // loops do not run. An explicit `last` is not clamped, so each index past the end logs a
    // warning.
    return last == kLast ? ChildCount(parent) - 1 : last;
}

}  // namespace

engine::GameObject* Characters() {
    return engine::GameObject::Find(names::kCharacters);
}

engine::GameObject* PathsRun() {
    return engine::GameObject::Find(names::kPathsRun);
}

engine::GameObject* Character(int i) {
    return ChildOf(Characters(), i, names::kCharacters);
}

engine::GameObject* Path(int i) {
    return ChildOf(PathsRun(), i, names::kPathsRun);
}

engine::SplineFollower* FollowerOf(int i) {
    engine::GameObject* path = Path(i);
    if (!path) return nullptr;
    auto* follower = path->GetComponent<engine::SplineFollower>();
    if (!follower)
        engine::log::Warn(fmt::format("level reaction: path \"{}\" has no follower", path->name()));
    // Null after the warning above, so callers have to test the result before using it.
    return follower;
}

void SetPaths(int first, int last, bool active) {
    engine::GameObject* paths = PathsRun();
    // Checked once up front, so a missing parent gives one warning instead of one per index.
    if (!paths) {
        engine::log::Warn(
            fmt::format("level reaction: no object \"{}\" in the level", names::kPathsRun));
        return;
    }
    const int end = LastIndex(paths, last);
    for (int i = first; i <= end; ++i)
        if (engine::GameObject* path = ChildOf(paths, i, names::kPathsRun)) path->SetActive(active);
}

void SetOnCharacter(int i, const char* param, bool value) {
    engine::GameObject* person = Character(i);
    if (!person) return;
    if (engine::Animator* animator = engine::AnimatorOf(person))
        animator->SetBool(param, value);
    else
        engine::log::Warn(
            fmt::format("level reaction: \"{}\" has no animation controller", person->name()));
}

void SetOnCharacters(const char* param, bool value, int first, int last) {
    engine::GameObject* people = Characters();
    if (!people) {
        engine::log::Warn(
            fmt::format("level reaction: no object \"{}\" in the level", names::kCharacters));
        return;
    }
    const int end = LastIndex(people, last);
    // Each character is handled separately: one without a controller logs a warning and the rest
    // still get the value.
    for (int i = first; i <= end; ++i) SetOnCharacter(i, param, value);
}

void TriggerOnCharacter(int i, const char* param) {
    engine::GameObject* person = Character(i);
    if (!person) return;
    if (engine::Animator* animator = engine::AnimatorOf(person))
        animator->SetTrigger(param);
    else
        engine::log::Warn(
            fmt::format("level reaction: \"{}\" has no animation controller", person->name()));
}

void EnableAnimators(int first, int last) {
    engine::GameObject* people = Characters();
    // A missing parent counts as no children, so with kLast this does nothing and logs nothing.
    const int end = LastIndex(people, last);
    for (int i = first; i <= end; ++i)
        if (engine::Animator* animator = engine::AnimatorOf(Character(i)))
            animator->SetEnabled(true);
}

void ShowChild(engine::GameObject* go, int child, bool active, const char* what) {
    // The warning uses the object's own name when there is one; `what` stands in only when `go` is
    // null.
    if (engine::GameObject* c = ChildOf(go, child, go ? go->name().c_str() : what))
        c->SetActive(active);
}

}  // namespace game::level_ai
