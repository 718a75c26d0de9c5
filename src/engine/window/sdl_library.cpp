/*
 * Fills the table of SDL functions by name, through LoadOnce and a resolver that succeeds only
 * when all are found.
 */
#include "engine/window/sdl_library.h"

#include "engine/platform/shared_library.h"

namespace engine {

const SdlLibrary* LoadSdl(std::string& why) {
    auto resolveAll = [](SharedLibrary& library, SdlLibrary& table) {
        bool all = true;
// The call stands left of &&, so the remaining names are still looked up after one fails.
#define ENGINE_SDL_RESOLVE(name) all = library.Resolve(table.name, #name) && all;
        ENGINE_SDL_FUNCTIONS(ENGINE_SDL_RESOLVE)
#undef ENGINE_SDL_RESOLVE
        return all;
    };
    return LoadOnce<SdlLibrary>({"libSDL2-2.0.so.0", "libSDL2.so"}, "the window system", resolveAll,
                                why);
}

}  // namespace engine
