/*
 * Sends log lines to stderr through spdlog and to any number of in-memory captures, each with its
 * own threshold. One registry, made on first use, holds the logger, the stderr level and the list
 * of captures under a mutex. The lowest of the levels is mirrored in an atomic, so that Enabled
 * can turn a line down without locking. Each capture's lines have a mutex of their own, which
 * Write takes after the registry's.
 */
#include "engine/platform/log.h"

#include "engine/platform/product.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>

namespace engine::log {

namespace detail {
// Owned by a Capture, while the registry holds a plain pointer to it. The threshold is set before
// registration and not changed afterwards, so the mutex is there for the lines.
struct CaptureState {
    Level threshold;
    mutable std::mutex mutex;
    std::vector<Line> lines;
};
}  // namespace detail

namespace {

spdlog::level::level_enum ToSpdlog(Level level) {
    switch (level) {
        case Level::Debug:
            return spdlog::level::debug;
        case Level::Info:
            return spdlog::level::info;
        case Level::Warn:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
        case Level::Off:
            break;
    }
    return spdlog::level::off;
}

struct Registry {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    Level stderrLevel = Level::Info;
    std::vector<detail::CaptureState*> captures;
    // The lowest level anything listens to; read without the lock on every log call.
    std::atomic<int> lowest{static_cast<int>(Level::Info)};

    // Needed after every change to stderrLevel or captures, with the mutex held except while the
    // registry is being built. With stderr at Warn and a capture at Debug the result is Debug, and
    // Write then filters for each target. Relaxed order is enough because the value guards no
    // other data.
    void UpdateLowest() {
        Level low = stderrLevel;
        for (const auto* c : captures) low = std::min(low, c->threshold);
        lowest.store(static_cast<int>(low), std::memory_order_relaxed);
    }
};

// On an unknown word out is left untouched, which is how the caller's Info survives a bad value.
bool ParseLevel(std::string_view text, Level& out) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (lower == "debug" || lower == "trace")
        out = Level::Debug;
    else if (lower == "info")
        out = Level::Info;
    else if (lower == "warn" || lower == "warning")
        out = Level::Warn;
    else if (lower == "error" || lower == "err")
        out = Level::Error;
    else if (lower == "off" || lower == "none")
        out = Level::Off;
    else
        return false;
    return true;
}

// The start level from the product's PREFIX_LOG when that is set; a bad value keeps Info.
void ApplyEnvironmentLevel(Registry& r) {
    const std::string name = CurrentProduct().EnvironmentName("LOG");
    if (const char* env = std::getenv(name.c_str()); env && *env) {
        r.stderrLevel = Level::Info;
        // Goes straight to the logger, not through Write: the registry's mutex may already be held
        // here, and during first use GetRegistry would re-enter its own initialisation.
        if (!ParseLevel(env, r.stderrLevel))
            r.logger->warn("{}='{}' is not a level (debug, info, warn, error, off); using info",
                           name, env);
    }
    r.UpdateLowest();
}

// Never destroyed: objects torn down at exit may still log.
Registry& GetRegistry() {
    static Registry* registry = [] {
        auto* r = new Registry;
        r->logger = std::make_shared<spdlog::logger>(
            "engine", std::make_shared<spdlog::sinks::stderr_sink_st>());
        r->logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        // Lets everything through spdlog, since Write does the filtering; its default level would
        // drop debug lines.
        r->logger->set_level(spdlog::level::trace);
        r->logger->flush_on(spdlog::level::trace);
        ApplyEnvironmentLevel(*r);
        return r;
    }();
    return *registry;
}

}  // namespace

void ReadLevelFromEnvironment() {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    ApplyEnvironmentLevel(r);
}

void Write(Level level, std::string_view text) {
    if (level == Level::Off || !Enabled(level)) return;
    Registry& r = GetRegistry();
    // Held across both outputs, so stderr and the captures see lines from several threads in the
    // same order.
    std::lock_guard lock(r.mutex);
    // Checked again because a line may have passed Enabled only for the sake of a capture.
    if (level >= r.stderrLevel)
        r.logger->log(ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
    for (auto* c : r.captures) {
        if (level < c->threshold) continue;
        // Reading a capture takes this mutex alone, so the nesting here cannot deadlock with it.
        std::lock_guard captureLock(c->mutex);
        c->lines.push_back({level, std::string(text)});
    }
}

void Debug(std::string_view text) {
    Write(Level::Debug, text);
}
void Info(std::string_view text) {
    Write(Level::Info, text);
}
void Warn(std::string_view text) {
    Write(Level::Warn, text);
}
void Error(std::string_view text) {
    Write(Level::Error, text);
}

void SetLevel(Level level) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    r.stderrLevel = level;
    r.UpdateLowest();
}

Level GetLevel() {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    return r.stderrLevel;
}

bool Enabled(Level level) {
    return level != Level::Off &&
           static_cast<int>(level) >= GetRegistry().lowest.load(std::memory_order_relaxed);
}

std::string_view LevelName(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warn:
            return "warn";
        case Level::Error:
            return "error";
        case Level::Off:
            break;
    }
    return "off";
}

Capture::Capture(Level threshold) : state_(std::make_unique<detail::CaptureState>()) {
    state_->threshold = threshold;
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    r.captures.push_back(state_.get());
    r.UpdateLowest();
}

Capture::~Capture() {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    // Done under the registry's lock, so no Write is still using the state when it is freed after
    // this body.
    std::erase(r.captures, state_.get());
    r.UpdateLowest();
}

std::vector<Line> Capture::Lines() const {
    // Returns a copy, since other threads may add lines once the lock is released.
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

std::vector<Line> Capture::Lines(Level level) const {
    std::lock_guard lock(state_->mutex);
    std::vector<Line> out;
    for (const auto& line : state_->lines)
        if (line.level == level) out.push_back(line);
    return out;
}

std::size_t Capture::Count(Level level) const {
    std::lock_guard lock(state_->mutex);
    return static_cast<std::size_t>(std::count_if(state_->lines.begin(), state_->lines.end(),
                                                  [&](const Line& l) { return l.level == level; }));
}

void Capture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace engine::log
