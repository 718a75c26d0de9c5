#pragma once
// The SQLite file behind a PrefsStore: opening and checking it, and one prepared statement per
// kind of write. Internal to the platform module.
#include "engine/platform/prefs.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

class PrefsDatabase {
  public:
    enum class Problem {
        None,
        Damaged,   // not a database, wrong contents, corrupt, unreadable: set it aside
        Unusable,  // cannot be created, not a regular file, locked, disk full: leave it alone
        ReadOnly,  // readable but not writable; `rows` holds what it stored
    };

    struct Opened {
        std::unique_ptr<PrefsDatabase> database;  // set only when problem is None
        Problem problem = Problem::None;
        std::string reason;
        std::vector<PrefEntry> rows;
        int malformedRows = 0;  // rows of an unknown type or a value of the wrong kind, ignored
    };

    // WAL, synchronous=NORMAL, no automatic checkpoint. Nothing is written to a file until it
    // has passed the integrity and schema checks, so a damaged file is set aside unchanged.
    static Opened Open(const std::filesystem::path& file);
    // Reads a file whose folder cannot be written: problem is ReadOnly with the rows when it
    // reads, else Damaged or Unusable. Never writes anything.
    static Opened ReadOnly(const std::filesystem::path& file);
    ~PrefsDatabase();  // checkpoints, then closes
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Each returns false on failure and leaves the reason in LastError().
    bool Put(std::string_view key, const PrefValue& value);
    bool Remove(std::string_view key);
    bool RemoveAll();
    bool BeginSavepoint();
    bool ReleaseSavepoint();
    bool RollbackSavepoint();
    // After a failed commit SQLite may keep the transaction open; this ends it.
    void AbandonTransaction();
    bool Checkpoint();

    std::int64_t Changes() const;
    const std::string& LastError() const { return lastError_; }
    // Whether the last failure was the file's own (read-only, damaged) rather than its
    // surroundings (disk full, size limit, lock): such a file is set aside, not retried.
    bool FileRefusesWrites() const;
    // Whether the file at the opened path is still the one open: a file moved away or replaced
    // by another program would otherwise take writes that no later run sees.
    bool StillAtItsPath() const;

  private:
    explicit PrefsDatabase(sqlite3* db) : db_(db) {}
    bool Run(sqlite3_stmt* statement);
    bool Prepare();

    sqlite3* db_;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    sqlite3_stmt* savepoint_ = nullptr;
    sqlite3_stmt* release_ = nullptr;
    sqlite3_stmt* rollbackTo_ = nullptr;
    std::string lastError_;
    int lastCode_ = 0;
    std::filesystem::path file_;
    unsigned long long device_ = 0, inode_ = 0;
    bool checked_ = false;  // only a file that passed the checks is ever checkpointed
};

}  // namespace engine::detail
