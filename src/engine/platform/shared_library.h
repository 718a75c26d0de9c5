#pragma once
// A shared library opened at run time, for the ones only some runs need (the window system, the
// sound system): a headless run never loads them or what they pull in. Each user keeps a table of
// the functions it calls, resolved once here by name. A library once opened stays loaded for the
// rest of the run: the window and sound systems start threads and register exit handlers that
// must not outlive their code.
#include <initializer_list>
#include <string>

namespace engine {

class SharedLibrary {
  public:
    SharedLibrary() = default;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the first of the names that loads (the soname first, then fallbacks); false with
    // error() set when none does.
    bool Open(std::initializer_list<const char*> names);
    bool isOpen() const { return handle_ != nullptr; }
    // The address of a function, or null with error() naming the missing symbol.
    void* Find(const char* symbol);
    // Resolves into a typed pointer; false when missing.
    template <typename F>
    bool Resolve(F& out, const char* symbol) {
        out = reinterpret_cast<F>(Find(symbol));
        return out != nullptr;
    }
    const std::string& error() const { return error_; }

  private:
    void* handle_ = nullptr;
    std::string name_;
    std::string error_;
};

// The one table of a library for the whole run, opened and filled by `resolveAll(library, table)`
// on the first call; null, with the reason in `why`, when the library or one of its functions
// cannot be had (later calls give the same answer). `what` names the library to the player.
template <typename Table, typename ResolveAll>
const Table* LoadOnce(std::initializer_list<const char*> names, const char* what,
                      ResolveAll resolveAll, std::string& why) {
    static SharedLibrary library;
    static Table table;
    static const bool loaded = library.Open(names) && resolveAll(library, table);
    if (!loaded) {
        why = std::string("cannot load ") + what + ": " + library.error();
        return nullptr;
    }
    return &table;
}

}  // namespace engine
