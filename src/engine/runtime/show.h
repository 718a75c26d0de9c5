#pragma once
// Showing and hiding the object behind a handle, the commonest step of a game script.
#include "engine/runtime/game_object.h"

namespace engine {

// An empty handle is a missing reference, as any use of it is.
inline void Show(const Ref<GameObject>& go, bool shown) {
    go->SetActive(shown);
}

// For the optional parts of a scene: an empty handle is passed over.
inline void ShowIfThere(const Ref<GameObject>& go, bool shown) {
    if (GameObject* o = go.Get()) o->SetActive(shown);
}

}  // namespace engine
