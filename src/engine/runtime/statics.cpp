/*
 * Keeps the registered static fields in one list, to be reset together or found by name.
 */
#include "engine/runtime/statics.h"

namespace engine {

StaticFields& StaticFields::Instance() {
    // Built on first use, so registrations during static initialisation find it ready in whatever
    // order they run.
    static StaticFields instance;
    return instance;
}

void StaticFields::ResetAll() {
    for (const Entry& e : entries_) e.reset();
}

const StaticFields::Entry* StaticFields::Find(const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace engine
