// Input bindings: buttons, axes, keys and gamepad names.
#include "engine/input/bindings.h"
#include "fuzz_input.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        engine::Bindings::Parse(fuzz::Text(data, size));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
