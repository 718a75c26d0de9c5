#pragma once
// A scene owns its root objects, in order; each root owns its subtree.
#include "engine/runtime/value.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    bool isLoaded() const { return loaded_; }
    // The file's "settings" block (lighting, fog, ...), read by the modules that use it.
    const Value& settings() const { return settings_; }
    void SetSettings(Value settings) { settings_ = std::move(settings); }

    // Adds a detached tree as the last root and activates it when it is active.
    GameObject* AddRoot(std::unique_ptr<GameObject> root);

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class Instantiator;
    friend class SceneList;
    void InsertRoot(GameObject* root, int index);  // takes ownership
    std::unique_ptr<GameObject> RemoveRoot(GameObject* root);
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    Value settings_;
    std::vector<GameObject*> roots_;  // owned
};

}  // namespace engine
