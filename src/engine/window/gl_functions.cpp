#include "engine/window/gl_functions.h"

#include <cctype>

namespace engine {

bool LoadGlFunctions(void* (*lookup)(const char*), std::string& missing) {
    missing.clear();
#define ENGINE_GL_RESOLVE(name)                                           \
    name = reinterpret_cast<decltype(&::name)>(lookup(#name));            \
    if (!name && missing.empty()) missing = #name;
    ENGINE_GL_FUNCTIONS(ENGINE_GL_RESOLVE)
#undef ENGINE_GL_RESOLVE
    // A lookup may answer for functions the context does not offer: its version decides.
    const bool has43 = GlVersion() >= 43;
#define ENGINE_GL_RESOLVE_OPTIONAL(name) \
    name = has43 ? reinterpret_cast<decltype(&::name)>(lookup(#name)) : nullptr;
    ENGINE_GL_OPTIONAL_FUNCTIONS(ENGINE_GL_RESOLVE_OPTIONAL)
#undef ENGINE_GL_RESOLVE_OPTIONAL
    return missing.empty();
}

int GlVersion() {
    const char* text = glGetString ? reinterpret_cast<const char*>(glGetString(GL_VERSION)) : nullptr;
    if (!text) return 0;
    // "4.5 (Core Profile) Mesa 22.3.6"; an ES context puts "OpenGL ES " first.
    while (*text && !std::isdigit(static_cast<unsigned char>(*text))) ++text;
    int major = 0, minor = 0;
    while (std::isdigit(static_cast<unsigned char>(*text))) major = major * 10 + (*text++ - '0');
    if (*text == '.' && std::isdigit(static_cast<unsigned char>(text[1]))) minor = text[1] - '0';
    return major * 10 + minor;
}

}  // namespace engine
