#pragma once
// Where settings and analytics live on this machine.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

// Thrown when no data folder can be chosen or created; what() names the folder, where the choice
// came from and the system's reason, ready to show the player.
class DataDirectoryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The first of: `commandLineDir`, $PREFIX_DATA_DIR, $XDG_DATA_HOME/FOLDER,
// ~/.local/share/FOLDER, with PREFIX and FOLDER the product's (engine/platform/product.h). Empty variables and a relative $XDG_DATA_HOME count as unset. The
// folder is created with its parents; the result is absolute. Throws DataDirectoryError.
std::filesystem::path ResolveDataDirectory(const std::optional<std::string>& commandLineDir);

}  // namespace engine
