// Scene and template files: the reader, the object tree builder, kits and templates.
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/json_read.h"
#include "engine/runtime/scene_loader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    static engine::Engine* engine = new engine::Engine(engine::EngineConfig{KESTRUNE_DEFAULT_CONTENT_DIR});
    try {
        nlohmann::json document = engine::ReadJsonText(text, "input.json");
        // A template is one object entry; it is built as the only object of a scene.
        if (!document.is_object() || !document.contains("objects"))
            document = nlohmann::json{{"objects", nlohmann::json::array({document})}};
        engine::SceneLoader(engine->assets()).BuildScene(document, "input.json");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
