/*
 * Looks up reflected component types by name, and their fields, methods and routines by walking
 * from a type to its bases. The nearest declaration wins, so a derived type hides a base entry of
 * the same name. The registry owns each TypeInfo, and the pointers handed out refer into it.
 */
#include "engine/runtime/type_info.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

bool TypeInfo::IsAByBases(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (auto it = t->methods.find(method); it != t->methods.end()) return &it->second;
    return nullptr;
}

const std::function<Coroutine(Component&)>* TypeInfo::FindRoutine(const std::string& routine) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (auto it = t->routines.find(routine); it != t->routines.end()) return &it->second;
    return nullptr;
}

// The recursion puts base fields first. A name declared in both base and derived type appears
// twice, unlike in FindField.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->AllFields();
    for (const FieldInfo& f : fields) out.push_back(&f);
    return out;
}

TypeRegistry& TypeRegistry::Instance() {
    // Built on first use, because registrations run from static initializers in several source
    // files, whose relative order is not fixed.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    auto& slot = types_[info->name];
    // Types register before main; a second one of the same name would silently take the
    // first's place in every scene file, so the program stops at once instead.
    if (slot) {
        std::fprintf(stderr, "two component types are registered under the name \"%s\"\n",
                     info->name.c_str());
        std::abort();
    }
    slot = std::move(info);
    // The TypeInfo sits behind a unique_ptr, so this reference survives rehashing of the map.
    return *slot;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

// The order is that of an unordered map, so callers must not depend on it.
std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : types_) out.push_back(info.get());
    return out;
}

}  // namespace engine
