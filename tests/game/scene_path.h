#pragma once
// An object of the loaded scenes by its path from a root, active or not, so that tests reach the
// hidden panels and controls of a scene; null when there is none.
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/transform.h"

#include <string>

namespace game_tests {

inline engine::GameObject* ObjectAtPath(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (engine::Scene* scene : engine::Engine::Current().loadedScenes())
        for (engine::GameObject* root : scene->roots()) {
            if (root->name() != first) continue;
            if (slash == std::string::npos) return root;
            if (engine::Transform* t = root->transform()->Find(path.substr(slash + 1)))
                return t->gameObject();
        }
    return nullptr;
}

}  // namespace game_tests
