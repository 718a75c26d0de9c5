#pragma once
#include <filesystem>

namespace engine {
class Engine;
}

namespace app {

// Writes the run's final state as JSON: scene, frame, time, time scale, stored settings,
// analytics events, active UI paths and the game's class-wide fields. False, with a message on
// stderr, when the file cannot be written (no folder is made for it).
bool WriteStateDump(engine::Engine& engine, const std::filesystem::path& file);

}  // namespace app
