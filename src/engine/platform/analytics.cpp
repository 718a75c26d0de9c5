/*
 * Keeps game events in memory in the order they were recorded and, while a file descriptor is
 * open, appends each as one JSON line. The senders at the end go through Current, which yields the
 * log last installed or else an in-memory one made on first use. A failed open or write closes the
 * descriptor for the rest of that log's life, and recording goes on in memory.
 */
#include "engine/platform/analytics.h"

#include <fcntl.h>
#include <fmt/std.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/platform/log.h"

namespace engine {

namespace {

// Not owned. The destructor clears it when the log it points to goes away, so Current falls back
// to the own log.
AnalyticsLog* current = nullptr;

std::unique_ptr<AnalyticsLog>& OwnLog() {
    static auto* own = new std::unique_ptr<AnalyticsLog>();  // outlives anything torn down at exit
    return *own;
}

// A write may take only part of the text, so the loop drops the bytes taken and goes on: 100 bytes
// with 60 written leave 40 for the next turn. An interrupted call is retried.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string ToLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    line["name"] = event.name;
    // Set before the loop so that an event without fields still writes an empty object.
    line["fields"] = nlohmann::ordered_json::object();
    for (const auto& [field, value] : event.fields) line["fields"][field] = value;
    line["time"] = static_cast<std::int64_t>(std::time(nullptr));
    // Names come from game code; bytes that are not UTF-8 must not throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
}

}  // namespace

struct AnalyticsLog::Impl {
    std::filesystem::path file;
    int fd = -1;
    std::vector<AnalyticsEvent> events;

    // The error comes in as a value because logging may change errno. Setting fd to -1 keeps later
    // records from trying again.
    void StopWriting(const char* what, int error) {
        LogError("cannot {} the analytics log {}: {}; events are kept in memory only this run",
                 what, file, std::strerror(error));
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

AnalyticsLog::AnalyticsLog(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

AnalyticsLog::~AnalyticsLog() {
    if (impl_->fd >= 0) ::close(impl_->fd);
    if (current == this) current = nullptr;
}

std::unique_ptr<AnalyticsLog> AnalyticsLog::InMemory() {
    return std::unique_ptr<AnalyticsLog>(new AnalyticsLog(std::make_unique<Impl>()));
}

std::unique_ptr<AnalyticsLog> AnalyticsLog::Open(const std::filesystem::path& file) {
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    // Opened for reading too, since the last byte is read back below; O_APPEND puts writes at the
    // end regardless.
    impl->fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (impl->fd < 0) {
        impl->StopWriting("open", errno);
    } else if (off_t size = ::lseek(impl->fd, 0, SEEK_END); size > 0) {
        // A line cut short by a crash must not swallow the next one.
        char last = '\n';
        if (::pread(impl->fd, &last, 1, size - 1) == 1 && last != '\n' && !WriteAll(impl->fd, "\n"))
            impl->StopWriting("write to", errno);
    }
    return std::unique_ptr<AnalyticsLog>(new AnalyticsLog(std::move(impl)));
}

void AnalyticsLog::Record(std::string_view name, AnalyticsFields fields) {
    // Stored first, so the event is kept even when the write fails. The line is built from the
    // stored copy because the fields have been moved into it.
    impl_->events.push_back({std::string(name), std::move(fields)});
    if (impl_->fd >= 0 && !WriteAll(impl_->fd, ToLine(impl_->events.back())))
        impl_->StopWriting("write to", errno);
}

const std::vector<AnalyticsEvent>& AnalyticsLog::Events() const {
    return impl_->events;
}
void AnalyticsLog::ClearEvents() {
    impl_->events.clear();
}
bool AnalyticsLog::IsWritingFile() const {
    return impl_->fd >= 0;
}
const std::filesystem::path& AnalyticsLog::File() const {
    return impl_->file;
}

void AnalyticsLog::SetCurrent(AnalyticsLog* log) {
    current = log;
}

AnalyticsLog& AnalyticsLog::Current() {
    if (current) return *current;
    auto& own = OwnLog();
    if (!own) own = InMemory();
    return *own;
}

AnalyticsLog& AnalyticsLog::ResetToInMemory() {
    current = nullptr;
    // Destroys the previous own log, so references to it obtained earlier end here.
    OwnLog() = InMemory();
    return *OwnLog();
}

void Analytics::SendEvent(std::string_view name) {
    AnalyticsLog::Current().Record(name);
}

void Analytics::SendEvent(std::string_view name, std::string_view fieldName, int value) {
    AnalyticsLog::Current().Record(name, {{std::string(fieldName), value}});
}

void Analytics::SendEvent(std::string_view name, AnalyticsFields fields) {
    AnalyticsLog::Current().Record(name, std::move(fields));
}

}  // namespace engine
