// Sound recipes: every number of a recipe before it sizes a buffer or becomes a sample.
#include "engine/audio/audio_clip.h"
#include "fuzz_input.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        engine::AudioClip::Synthesise(fuzz::Text(data, size), "input");
    } catch (const std::runtime_error&) {
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}
