#pragma once
// The animation controller of a person: on its own object or the first one below it, inactive
// objects included. Null when there is none or no person.
#include "engine/anim/animator.h"
#include "engine/runtime/game_object.h"

namespace engine {

inline Animator* AnimatorOf(GameObject* person) {
    return person ? person->GetComponentInChildren<Animator>(true) : nullptr;
}

}  // namespace engine
