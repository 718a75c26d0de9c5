#pragma once
// What every fuzz entry shares: the input as text, and quiet logs (a finding is a crash, a
// sanitizer report or an exception other than the reader's own, never a log line).
#include "engine/platform/log.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::log::SetLevel(engine::log::Level::Off), true);
    (void)quiet;
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
