/*
 * Builds a composite model from its JSON file, turning each entry of the parts list into a
 * primitive with a local matrix and an optional colour. Read errors and bad fields come out as
 * ContentError, with the model or the file and part named.
 */
#include "engine/render/model.h"

#include "engine/runtime/assets.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/json_value.h"
#include "engine/runtime/scene_loader.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

namespace engine {

std::unique_ptr<Model> Model::Load(AssetStore& store, const std::string& name) {
    const auto file = store.contentDir() / "models" / (name + ".json");
    auto model = std::make_unique<Model>();
    nlohmann::json doc;
    try {
        doc = SceneLoader::ReadJson(file);
    } catch (const std::exception& e) {
        throw ContentError("model '" + name + "': " + e.what());
    }
    if (!doc.contains("parts") || !doc["parts"].is_array())
        throw ContentError(file.string() + ": a model needs a \"parts\" list");
    int index = 0;
    for (const auto& p : doc["parts"]) {
        // Parts are counted from 0 in messages: the second entry is reported as part 1.
        const std::string where = file.string() + ": part " + std::to_string(index++);
        try {
            ModelPart part;
            // A key left out keeps its default: no offset, no turn, unit scale.
            Vector3 pos{0}, euler{0}, scale{1};
            if (p.contains("mesh"))
                FieldCodec<PrimitiveType>::Read(part.mesh, ValueFromJson(p["mesh"]), nullptr);
            if (p.contains("position"))
                FieldCodec<Vector3>::Read(pos, ValueFromJson(p["position"]), nullptr);
            if (p.contains("rotation"))
                FieldCodec<Vector3>::Read(euler, ValueFromJson(p["rotation"]), nullptr);
            if (p.contains("scale"))
                FieldCodec<Vector3>::Read(scale, ValueFromJson(p["scale"]), nullptr);
            if (p.contains("color")) {
                Color c;
                FieldCodec<Color>::Read(c, ValueFromJson(p["color"]), nullptr);
                part.color = c;
            }
            // Applied right to left: scale, then rotation, then translation. Unrotated, with scale
            // 2 and position x 5, a point at x 1 lands at 7; translating first would give 12.
            part.local = glm::translate(Matrix4(1.0f), pos) * glm::mat4_cast(Quat::Euler(euler)) *
                         glm::scale(Matrix4(1.0f), scale);
            model->parts.push_back(part);
        } catch (const FieldError& e) {
            throw ContentError(where + ": " + e.what());
        }
    }
    return model;
}

}  // namespace engine
