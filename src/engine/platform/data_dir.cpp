/*
 * Picks the data folder from an ordered list of sources, makes the path absolute, creates it and
 * checks that it is a folder. Choose pairs the path with the name of its source, which
 * ResolveDataDirectory puts in its error messages to show which setting led there.
 */
#include "engine/platform/data_dir.h"

#include "engine/platform/product.h"

#include <fmt/core.h>
#include <fmt/std.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

struct Choice {
    std::filesystem::path path;
    std::string source;
};

std::optional<std::string> Env(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> HomeDirectory() {
    if (auto home = Env("HOME")) return home;
    // The password database stands in when HOME is unset or empty.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return std::string(pw->pw_dir);
    return std::nullopt;
}

Choice Choose(const std::optional<std::string>& commandLineDir) {
    if (commandLineDir) {
        // Unlike an empty variable, an empty command line value is an error and does not fall
        // through to the next source.
        if (commandLineDir->empty())
            throw DataDirectoryError("the data folder given on the command line is empty");
        return {*commandLineDir, "--data-dir"};
    }
    const Product& product = CurrentProduct();
    const std::string dataDirVariable = product.EnvironmentName("DATA_DIR");
    // Used as it is, like the command line's folder; the two sources below get the product's
    // folder name appended, so /data becomes /data/NAME.
    if (auto dir = Env(dataDirVariable)) return {*dir, "$" + dataDirVariable};
    if (auto xdg = Env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return {std::filesystem::path(*xdg) / product.folderName, "$XDG_DATA_HOME"};
    if (auto home = HomeDirectory())
        return {std::filesystem::path(*home) / ".local" / "share" / product.folderName, "$HOME"};
    throw DataDirectoryError(fmt::format(
        "no data folder: none given with --data-dir, and neither ${}, $XDG_DATA_HOME nor a home "
        "folder is set",
        dataDirVariable));
}

}  // namespace

std::filesystem::path ResolveDataDirectory(const std::optional<std::string>& commandLineDir) {
    Choice choice = Choose(commandLineDir);
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::absolute(choice.path, ec);
    // Without a usable working directory, for instance, no absolute path can be made; the path is
    // then tried as given.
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
