/*
 * Renames a damaged file and its companions to one shared new name, made of a time stamp and, if
 * needed, a counter. The main file moves first, and if that fails the companions stay where they
 * are.
 */
#include "engine/platform/keep_aside.h"

#include <ctime>
#include <string>

namespace engine::detail {

namespace {

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A name is taken if it or any companion of it exists, so the whole set can share one number. The
// status is read without following links, so a dangling link counts too and is not replaced by the
// rename.
bool Taken(const std::string& name, std::initializer_list<std::string_view> suffixes) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(name, ec))) return true;
    for (auto suffix : suffixes)
        if (std::filesystem::exists(
                std::filesystem::symlink_status(name + std::string(suffix), ec)))
            return true;
    return false;
}

}  // namespace

std::filesystem::path KeepAside(const std::filesystem::path& file,
                                std::initializer_list<std::string_view> companionSuffixes,
                                std::error_code& error) {
    error.clear();
    const std::string base = file.string() + ".damaged-" + Stamp();
    std::string target = base;
    for (int n = 2; Taken(target, companionSuffixes); ++n) target = base + "-" + std::to_string(n);

    std::filesystem::rename(file, target, error);
    if (error) return {};
    for (auto suffix : companionSuffixes) {
        const std::string companion = file.string() + std::string(suffix);
        // Separate from error, because a later companion's success would otherwise clear an
        // earlier failure.
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) continue;
        std::filesystem::rename(companion, target + std::string(suffix), ec);
        // A companion left behind would be replayed into the fresh file; report it as a failure.
        if (ec && !error) error = ec;
    }
    return target;
}

}  // namespace engine::detail
