// Input scripts: words, quotes, commands, checks and every number.
#include "app/script.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        app::ParseScriptText(fuzz::Text(data, size), "input.play");
    } catch (const app::ScriptError& e) {
        if (e.exitCode != 2) __builtin_trap();
    }
    return 0;
}
