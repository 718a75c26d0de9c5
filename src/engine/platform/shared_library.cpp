/*
 * Wraps dlopen and dlsym: Open keeps the first name that loads and gathers the reasons of those
 * that failed, and Find looks up symbols in that library.
 */
#include "engine/platform/shared_library.h"

#include <dlfcn.h>

namespace engine {

bool SharedLibrary::Open(std::initializer_list<const char*> names) {
    error_.clear();
    for (const char* name : names) {
        if (void* h = dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
            handle_ = h;
            name_ = name;
            return true;
        }
        // dlerror() forgets its message once read, hence the single call.
        const char* why = dlerror();
        if (!error_.empty()) error_ += "; ";
        error_ += why ? why : name;
    }
    return false;
}

void* SharedLibrary::Find(const char* symbol) {
    if (!handle_) return nullptr;
    dlerror();
    void* p = dlsym(handle_, symbol);
    if (!p) error_ = name_ + " has no " + symbol;
    return p;
}

}  // namespace engine
