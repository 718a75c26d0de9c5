#pragma once
// A composite model: primitive parts with their own pose and material colour, from
// content/models/NAME.json: {"parts": [{"mesh": "Box", "position": [..], "rotation": [..],
// "scale": [..], "color": "#RRGGBB"}]}. A part without a colour takes the renderer's.
#include "engine/render/mesh.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AssetStore;

struct ModelPart {
    PrimitiveType mesh = PrimitiveType::Box;
    Matrix4 local{1.0f};
    std::optional<Color> color;
};

class Model {
  public:
    std::vector<ModelPart> parts;
    // Throws ContentError naming the file when it is missing or malformed.
    static std::unique_ptr<Model> Load(AssetStore& store, const std::string& name);
};

}  // namespace engine
