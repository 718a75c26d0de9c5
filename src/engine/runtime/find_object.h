#pragma once
// Finding a component by type over every loaded scene, for the parts of a scene that exist once.
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene.h"

namespace engine {

// The first component of type T in tree order over the loaded scenes; with `includeInactive`
// also on inactive objects. Null when there is none or no engine runs.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    for (Scene* scene : engine->loadedScenes())
        for (GameObject* root : scene->roots())
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

}  // namespace engine
