/*
 * Keeps a scene's root objects in order as owning raw pointers: InsertRoot takes ownership,
 * RemoveRoot hands it back, and the destructor deletes what is left.
 */
#include "engine/runtime/scene.h"

#include "engine/runtime/game_object.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    for (GameObject* root : roots_) delete root;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
    GameObject* raw = root.get();
    InsertRoot(root.release(), -1);
    // Comes after InsertRoot, so the tree already has its scene when its active state is worked
    // out.
    raw->RefreshHierarchyActive();
    return raw;
}

void Scene::InsertRoot(GameObject* root, int index) {
    // A negative index or one past the end means last.
    if (index < 0 || index > static_cast<int>(roots_.size())) roots_.push_back(root);
    else roots_.insert(roots_.begin() + index, root);
    root->SetSceneRecursive(this);
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* root) {
    auto it = std::find(roots_.begin(), roots_.end(), root);
    // Not a root here: ownership stays where it was.
    if (it == roots_.end()) return nullptr;
    roots_.erase(it);
    return std::unique_ptr<GameObject>(root);
}

}  // namespace engine
