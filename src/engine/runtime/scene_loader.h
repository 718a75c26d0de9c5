#pragma once
// Reads scene and template files into detached object trees. Every problem is a ContentError
// naming the file, the object path and the field.
#include "engine/runtime/content_json.h"
#include "engine/runtime/value.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetStore;
class GameObject;

struct SceneFileContents {
    std::string name;
    Value settings;
    std::vector<std::unique_ptr<GameObject>> roots;
};

class SceneLoader {
public:
    explicit SceneLoader(AssetStore& assets) : assets_(assets) {}
    static nlohmann::json ReadJson(const std::filesystem::path& file);
    SceneFileContents LoadScene(const std::filesystem::path& file);
    SceneFileContents BuildScene(const ContentJsonDoc& document, const std::filesystem::path& file);
    SceneFileContents BuildScene(const nlohmann::json& document, const std::filesystem::path& file);
    std::unique_ptr<GameObject> LoadTemplate(const std::filesystem::path& file);

private:
    SceneFileContents BuildSceneUnchecked(ContentJson document, const std::filesystem::path& file);
    std::unique_ptr<GameObject> BuildTemplate(ContentJson document, const std::filesystem::path& file);
    AssetStore& assets_;
};

}  // namespace engine
