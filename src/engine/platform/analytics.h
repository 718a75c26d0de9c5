#pragma once
// Analytics: named events with integer fields, recorded in memory in order and, when a file is
// open, appended to it as one JSON line each.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using AnalyticsFields = std::vector<std::pair<std::string, int>>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsFields fields;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class AnalyticsLog {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Appends `{"name": ..., "fields": {...}, "time": <unix seconds>}` lines to `file`, each one
    // handed to the system before Record returns. If the file cannot be opened or written, that
    // is logged once and events are kept in memory only from then on.
    static std::unique_ptr<AnalyticsLog> Open(const std::filesystem::path& file);
    static std::unique_ptr<AnalyticsLog> InMemory();
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    // A field name given twice keeps its last value in the file line.
    void Record(std::string_view name, AnalyticsFields fields = {});
    const std::vector<AnalyticsEvent>& Events() const;
    void ClearEvents();  // the in-memory record only

    bool IsWritingFile() const;
    const std::filesystem::path& File() const;  // as opened; empty for InMemory

    // The log Analytics sends to. Until one is set, a log of its own in memory.
    static void SetCurrent(AnalyticsLog* log);
    static AnalyticsLog& Current();
    // Replaces that own in-memory log with an empty one and makes it current.
    static AnalyticsLog& ResetToInMemory();

  private:
    struct Impl;
    explicit AnalyticsLog(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The game's view of analytics: the current AnalyticsLog.
class Analytics {
  public:
    static void SendEvent(std::string_view name);
    static void SendEvent(std::string_view name, std::string_view fieldName, int value);
    static void SendEvent(std::string_view name, AnalyticsFields fields);
};

}  // namespace engine
