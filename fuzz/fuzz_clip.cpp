// Animation clips: curves, keys and their values.
#include "engine/anim/animation_clip.h"
#include "fuzz_input.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

// Parses each input as one clip and drops the result; json exceptions do not derive from
// std::runtime_error, so they need their own handler.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        engine::AnimationClip::Parse(fuzz::Text(data, size), "input");
    } catch (const std::runtime_error&) {
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}
