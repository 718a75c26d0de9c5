#include "engine/platform/data_dir.h"

#include <fmt/core.h>
#include <fmt/std.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kFolderName = "kestrune";

struct Choice {
    std::filesystem::path path;
    std::string source;
};

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> HomeDirectory() {
    if (auto home = Env("HOME")) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return std::string(pw->pw_dir);
    return std::nullopt;
}

Choice Choose(const std::optional<std::string>& commandLineDir) {
    if (commandLineDir) {
        if (commandLineDir->empty())
            throw DataDirectoryError("the data folder given on the command line is empty");
        return {*commandLineDir, "--data-dir"};
    }
    if (auto dir = Env("KESTRUNE_DATA_DIR")) return {*dir, "$KESTRUNE_DATA_DIR"};
    if (auto xdg = Env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return {std::filesystem::path(*xdg) / kFolderName, "$XDG_DATA_HOME"};
    if (auto home = HomeDirectory())
        return {std::filesystem::path(*home) / ".local" / "share" / kFolderName, "$HOME"};
    throw DataDirectoryError(
        "no data folder: none given with --data-dir, and neither $KESTRUNE_DATA_DIR, "
        "$XDG_DATA_HOME nor a home folder is set");
}

}  // namespace

std::filesystem::path ResolveDataDirectory(const std::optional<std::string>& commandLineDir) {
    Choice choice = Choose(commandLineDir);
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::absolute(choice.path, ec);
    if (ec) dir = choice.path;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        throw DataDirectoryError(fmt::format("cannot create the data folder {} (from {}): {}", dir,
                                             choice.source, ec.message()));
    if (!std::filesystem::is_directory(dir, ec))
        throw DataDirectoryError(
            fmt::format("the data folder {} (from {}) is not a folder", dir, choice.source));
    return dir;
}

}  // namespace engine
