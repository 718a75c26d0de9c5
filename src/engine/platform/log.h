#pragma once
// Engine log: levelled lines to stderr. The Log* templates test the level before formatting, so a
// disabled debug line costs one atomic load. Thread-safe.
#include <fmt/core.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <memory>

namespace engine::log {

enum class Level { Debug, Info, Warn, Error, Off };

void Debug(std::string_view text);
void Info(std::string_view text);
void Warn(std::string_view text);
void Error(std::string_view text);
void Write(Level level, std::string_view text);

// Lines below `level` no longer reach stderr. Starts at Info, or at $PREFIX_LOG (debug, info,
// warn, error, off) when that is set, PREFIX being the product's (engine/platform/product.h).
void SetLevel(Level level);
// Takes the level from $PREFIX_LOG again when it is set; SetProduct calls it.
void ReadLevelFromEnvironment();
Level GetLevel();
// True when a line at `level` would go anywhere: to stderr or to a live Capture.
bool Enabled(Level level);

std::string_view LevelName(Level level);

namespace detail {
struct CaptureState;
}

struct Line {
    Level level;
    std::string text;
};

// Records every line written while it is alive, at or above its own threshold, whether or not
// the stderr level lets the line through, so a test can assert on debug lines quietly. Captures
// may nest; each sees every line.
class Capture {
  public:
    explicit Capture(Level threshold = Level::Debug);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<Line> Lines(Level level) const;
    std::size_t Count(Level level) const;
    void Clear();

  private:
    std::unique_ptr<detail::CaptureState> state_;
};

}  // namespace engine::log

namespace engine {

template <typename... Args>
void LogDebug(fmt::format_string<Args...> format, Args&&... args) {
    if (log::Enabled(log::Level::Debug))
        log::Write(log::Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    if (log::Enabled(log::Level::Info))
        log::Write(log::Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void LogWarn(fmt::format_string<Args...> format, Args&&... args) {
    if (log::Enabled(log::Level::Warn))
        log::Write(log::Level::Warn, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    if (log::Enabled(log::Level::Error))
        log::Write(log::Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine
