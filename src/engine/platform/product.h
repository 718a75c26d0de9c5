#pragma once
// Whom the engine runs for. The program names its product once, at start, before anything reads
// it: the window's title, the data folder's name and the prefix of the environment variables the
// engine reads (PREFIX_DATA_DIR, PREFIX_LOG). A program that names none runs as "Engine".
#include <string>
#include <string_view>

namespace engine {

struct Product {
    std::string name = "Engine";        // shown to the player, as the window's title
    std::string folderName = "engine";  // the data folder under $XDG_DATA_HOME or ~/.local/share
    std::string environmentPrefix = "ENGINE";

    // "LOG" -> "ENGINE_LOG".
    std::string EnvironmentName(std::string_view what) const;
};

// Also takes the log's start level from the new product's PREFIX_LOG, for lines logged before.
void SetProduct(Product product);
const Product& CurrentProduct();

}  // namespace engine
