#pragma once
// The game's mission records, linked into a test's own content folder: the components read their
// per-mission values from them.
#include <filesystem>
#include <string>

namespace game_tests {

inline void LinkMissionRecords(const std::filesystem::path& content) {
    std::error_code ec;
    std::filesystem::create_directory_symlink(KESTRUNE_MISSIONS_DIR, content / "missions", ec);
}

}  // namespace game_tests
