#pragma once
// Moving a damaged file out of the way without losing it. Internal to the platform module.
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>

namespace engine::detail {

// Renames `file` to `<file>.damaged-YYYYMMDD-HHMMSS` (local time; `-2`, `-3`... appended when that
// name is taken), and each existing `<file><suffix>` companion to the same new name plus suffix.
// Returns the new name of `file`, or an empty path with `error` set when `file` could not move.
// A companion that could not move also sets `error`, with the new name still returned.
std::filesystem::path KeepAside(const std::filesystem::path& file,
                                std::initializer_list<std::string_view> companionSuffixes,
                                std::error_code& error);

}  // namespace engine::detail
