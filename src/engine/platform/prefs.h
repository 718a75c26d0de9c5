#pragma once
// Stored settings: typed values by case-sensitive key, held in memory and committed to one SQLite
// database before each setter returns. Use from one thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Index order is the stored type: int, float, string.
using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

class PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.db";

    // Never fails. A database that cannot be read, fails the full integrity check, or reads but
    // cannot be written is renamed aside to `<file>.damaged-YYYYMMDD-HHMMSS[-N]` (with its -wal
    // and -shm), reported in one error line, and replaced by a fresh one holding every setting
    // that could be read; a file that refuses writes later in the run is replaced the same way.
    // In a folder that cannot be written the settings are read and changes kept in memory.
    // When no database can be used at all the store keeps its values in memory only and says
    // so on the log. Ignores SIGXFSZ, so a file-size limit is a failed write.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dbFile);
    static std::unique_ptr<PrefsStore> InMemory();
    ~PrefsStore();  // checkpoints and closes
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A missing key, or one stored with another type, reads as the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // A write that changes neither the value nor the type is skipped. Any other write is
    // committed before returning; if the database refuses it (disk full), the error is logged
    // once, the value is kept in memory and saved again with the next write that succeeds.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Moves the write-ahead log into the database file; the engine calls it at scene loads.
    void Checkpoint();
    std::vector<PrefEntry> Entries() const;  // sorted by key

    // Writes made while a Transaction is alive commit together when the outermost one ends. If
    // it ends by an exception, its writes are undone in memory and on disk. Nests.
    class Transaction {
      public:
        explicit Transaction(PrefsStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        PrefsStore& store_;
        int exceptionsAtStart_;
        std::size_t undoMark_;
        bool savepoint_;
    };
    void Batch(const std::function<void()>& writes);

    // False when values live only in memory (InMemory, or no usable database file).
    bool IsPersistent() const;
    // The file's folder could not be written: its settings were read, changes stay in memory.
    bool FolderIsReadOnly() const;
    const std::filesystem::path& File() const;               // as opened; empty for InMemory
    const std::filesystem::path& DamagedFileKeptAt() const;  // empty unless one was set aside
    // Rows SQLite has changed through this store: skipped writes leave it unchanged.
    std::int64_t DatabaseChanges() const;

    // The store Prefs forwards to. Until one is set, a store of its own in memory.
    static void SetCurrent(PrefsStore* store);
    static PrefsStore& Current();
    // Replaces that own in-memory store with an empty one and makes it current.
    static PrefsStore& ResetToInMemory();

  private:
    struct Impl;
    explicit PrefsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The game's view of stored settings: the current PrefsStore.
class Prefs {
  public:
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Batch(const std::function<void()>& writes);
};

}  // namespace engine
