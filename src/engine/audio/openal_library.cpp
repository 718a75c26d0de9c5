/*
 * Fills a table of OpenAL function pointers by name, with two library names to try; resolving goes
 * on past a missing function, but one failure makes the whole attempt fail.
 */
#include "engine/audio/openal_library.h"

#include "engine/platform/shared_library.h"

namespace engine {

const OpenAlLibrary* LoadOpenAl(std::string& why) {
    auto resolveAll = [](SharedLibrary& library, OpenAlLibrary& table) {
        bool all = true;
#define ENGINE_OPENAL_RESOLVE(name) all = library.Resolve(table.name, #name) && all;
        ENGINE_OPENAL_FUNCTIONS(ENGINE_OPENAL_RESOLVE)
#undef ENGINE_OPENAL_RESOLVE
        return all;
    };
    return LoadOnce<OpenAlLibrary>({"libopenal.so.1", "libopenal.so"}, "the sound system",
                                   resolveAll, why);
}

}  // namespace engine
