/*
 * Opens a settings file in two stages: integrity, schema and rows are read first, and only a file
 * that passes is switched to write-ahead logging and given prepared statements. Problems found on
 * the way are sorted by Classify into those that condemn the file and those that do not, and
 * travel back in Opened beside the rows read. After that, writes run through one helper that
 * records the last error text and code, which the caller can then query. Savepoints group writes,
 * and the log reaches the main file only at a checkpoint or on close.
 */
#include "engine/platform/prefs_database.h"

#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <optional>
#include <utility>
#include <limits>
#include <system_error>

namespace engine::detail {

namespace {

using Problem = PrefsDatabase::Problem;

// Must equal the user_version set in kCreateSchema, or a file created by one run would be refused
// by the next.
constexpr int kSchemaVersion = 1;

// Table and version are committed in one transaction, so an interrupted creation leaves a file
// that still counts as fresh. `value` has no declared type, so SQLite keeps the storage class that
// was bound, which LoadRows compares with `type`.
constexpr const char* kCreateSchema = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE prefs (
    key TEXT PRIMARY KEY NOT NULL,
    type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),
    value
) WITHOUT ROWID;
PRAGMA user_version = 1;
COMMIT;
)sql";

// Damaged means the file itself cannot be read as ours; trouble around it (a full disk, a lock,
// no memory, no shared-memory file) must not send a good file aside.
Problem Classify(int rc) {
    // I/O errors need the whole extended code, because the low byte is the same for reads and
    // writes. SQLITE_IOERR_SHORT_READ (522) matches here, while SQLITE_IOERR_WRITE (778) falls
    // through, is masked to 10 and ends as Unusable.
    switch (rc) {
        case SQLITE_IOERR:
        case SQLITE_IOERR_READ:
        case SQLITE_IOERR_SHORT_READ:
            return Problem::Damaged;
        default:
            break;
    }
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_CANTOPEN:
        case SQLITE_EMPTY:
        case SQLITE_SCHEMA:
            return Problem::Damaged;
        case SQLITE_READONLY:
            return Problem::ReadOnly;
        default:
            return Problem::Unusable;
    }
}

// SQLite overwrites this text on the next call on the connection and frees it on close, so callers
// take the copy before rolling back or closing.
std::string Message(sqlite3* db, int rc) {
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text ? text : sqlite3_errstr(rc);
}

// Steps a statement and collects column 0 of every row as text.
int QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>& out) {
    // Rows read before an error stay in `out`, so the return code decides whether they count. A
    // failed prepare leaves the statement null, with nothing to finalize.
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        out.emplace_back(text ? text : "");
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// No row gives an empty string together with SQLITE_OK, so callers compare the text as well as the
// code.
int QueryOne(sqlite3* db, const char* sql, std::string& out) {
    std::vector<std::string> rows;
    int rc = QueryColumn(db, sql, rows);
    out = rows.empty() ? std::string() : rows.front();
    return rc;
}

// Reads every row; a row whose type and value disagree is counted and left out.
int LoadRows(sqlite3* db, std::vector<PrefEntry>& rows, int& malformed) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs ORDER BY key", -1,
                                &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The length comes from SQLite, not from a terminator, so a key with an embedded zero byte
        // keeps its full length. The text must be fetched before its byte count, since fetching
        // may convert the value.
        std::string key(keyText ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        std::string_view type = typeText ? typeText : "";
        int valueType = sqlite3_column_type(statement, 2);
        if (type == "int" && valueType == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(statement, 2);
            // SQLite integers have 64 bits. A stored 3000000000 exceeds 2147483647, so it falls
            // through to the malformed count and is not wrapped to a negative number.
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
                rows.push_back({std::move(key), static_cast<std::int32_t>(v)});
                continue;
            }
        } else if (type == "float" && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            rows.push_back(
                {std::move(key), static_cast<float>(sqlite3_column_double(statement, 2))});
            continue;
        } else if (type == "float" && valueType == SQLITE_NULL) {
            // SQLite stores NaN as NULL.
            rows.push_back({std::move(key), std::numeric_limits<float>::quiet_NaN()});
            continue;
        } else if (type == "string" && valueType == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            rows.push_back({std::move(key), std::string(text ? text : "",
                                                        static_cast<std::size_t>(
                                                            sqlite3_column_bytes(statement, 2)))});
            continue;
        }
        ++malformed;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The full check and the schema check, then every row. A settings file is small, so the full
// integrity check costs little and finds damage the quick one passes (keys out of order).
std::optional<std::pair<Problem, std::string>> CheckAndLoad(sqlite3* raw, PrefsDatabase::Opened& result,
                                                            bool& fresh) {
    // Classifies and words the error together, while `raw` still holds the message of the call
    // that failed.
    auto failed = [raw](int rc) { return std::make_pair(Classify(rc), Message(raw, rc)); };
    std::string text;
    // The argument 1 stops the check at its first finding. Damage is reported as a row of text
    // with a successful return code, hence the separate test for "ok".
    int rc = QueryOne(raw, "PRAGMA integrity_check(1)", text);
    if (rc != SQLITE_OK) return failed(rc);
    if (text != "ok") {
        for (char& ch : text)
            if (ch == '\n') ch = ' ';
        return std::make_pair(Problem::Damaged, "integrity check failed: " + text);
    }

    std::string versionText;
    std::vector<std::string> objects;
    if ((rc = QueryOne(raw, "PRAGMA user_version", versionText)) != SQLITE_OK ||
        (rc = QueryColumn(
             raw, "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
             objects)) != SQLITE_OK)
        return failed(rc);
    const int version = std::atoi(versionText.c_str());
    // A new or zero-length file passes the integrity check with no objects and version 0. With no
    // objects but version 5 it is not fresh, and the comparison of objects below rejects it.
    fresh = objects.empty() && version == 0;
    if (fresh) return std::nullopt;
    std::vector<std::string> columns;
    if ((rc = QueryColumn(raw, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", columns)) !=
        SQLITE_OK)
        return failed(rc);
    // The match is exact: an additional table, index or column makes the file foreign, as does a
    // different column order.
    if (objects != std::vector<std::string>{"prefs"} ||
        columns != std::vector<std::string>{"key", "type", "value"})
        return std::make_pair(Problem::Damaged, std::string("it does not hold a settings table this program knows"));
    if (version != kSchemaVersion)
        return std::make_pair(Problem::Damaged, fmt::format("it has schema version {}, this program reads {}",
                                                            version, kSchemaVersion));
    if ((rc = LoadRows(raw, result.rows, result.malformedRows)) != SQLITE_OK) return failed(rc);
    return std::nullopt;
}

}  // namespace

PrefsDatabase::Opened PrefsDatabase::ReadOnly(const std::filesystem::path& file) {
    Opened result;
    // A log left by a killed run must be read; with none, the file alone is the whole truth and
    // can be read without the shared-memory file this folder cannot hold.
    std::error_code ec;
    // For a missing log file_size returns the largest value and sets `ec`, so the size test alone
    // would report a log. `ec` is read after the call has filled it.
    const bool hasLog = std::filesystem::file_size(file.string() + "-wal", ec) > 0 && !ec;
    // The ordinary read-only mode goes first. The immutable mode needs neither locks nor shared
    // memory but ignores a log, so with a non-empty log the loop stops and keeps the first
    // attempt's failure.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        if (hasLog && std::string_view(mode) == "immutable=1") break;
        sqlite3* raw = nullptr;
        std::string uri = "file:";
        // These three characters have a meaning in a URI and would cut or change the path:
        // `a?b#1.db` becomes `a%3Fb%231.db`.
        for (char ch : std::filesystem::absolute(file, ec).string())
            uri += (ch == '%' || ch == '?' || ch == '#') ? fmt::format("%{:02X}", static_cast<unsigned char>(ch)) : std::string(1, ch);
        uri += std::string("?") + mode;
        int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        bool fresh = false;
        std::optional<std::pair<Problem, std::string>> problem;
        if (rc != SQLITE_OK) problem = std::make_pair(Classify(rc), Message(raw, rc));
        else problem = CheckAndLoad(raw, result, fresh);
        // A failed open can still hand back a connection, so it is closed on both paths; the error
        // text was copied before this.
        sqlite3_close_v2(raw);
        if (!problem) {
            result.problem = Problem::ReadOnly;
            result.reason = "its folder is read-only";
            return result;
        }
        // A failure part way through the rows leaves some behind, and the second attempt would
        // append to them.
        result.rows.clear();
        result.malformedRows = 0;
        // ReadOnly promises the caller usable rows, so a read-only error met while reading is
        // turned into Unusable here.
        result.problem = problem->first == Problem::Damaged ? Problem::Damaged : Problem::Unusable;
        result.reason = problem->second;
    }
    return result;
}

PrefsDatabase::Opened PrefsDatabase::Open(const std::filesystem::path& file) {
    Opened result;
    // Resetting the database closes the connection, and `checked_` still decides whether that
    // checkpoints. `reason` is taken by value so that text owned by the connection is copied
    // before it goes.
    auto fail = [&result](Problem problem, std::string reason) {
        result.database.reset();
        result.problem = problem;
        result.reason = std::move(reason);
        return std::move(result);
    };

    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    const bool existed = std::filesystem::exists(status);
    if (existed && !std::filesystem::is_regular_file(status))
        return fail(Problem::Unusable, "it is not a regular file");

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    // Ownership is taken before the result is tested, so a connection from a failed open is closed
    // by the destructor too.
    result.database.reset(new PrefsDatabase(raw));
    if (rc != SQLITE_OK) {
        std::string reason = Message(raw, rc);
        // SQLITE_CANTOPEN counts as Damaged for a file that exists. For one that did not exist
        // there is nothing to set aside, so the answer is Unusable.
        return existed ? fail(Classify(rc), reason)
                       : fail(Problem::Unusable, "it cannot be created: " + reason);
    }
    // Another process holding a lock gets up to 2000 ms to let go before a call fails as busy,
    // which Classify reports as Unusable.
    sqlite3_busy_timeout(raw, 2000);
    // Until the checks pass, closing must not fold a write-ahead log into a file we may set aside.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite falls back to a read-only connection when the file does not permit writing, and the
    // open still succeeds. The answer is acted on only after the checks, so damage takes
    // precedence and `rows` is filled.
    const bool readOnly = sqlite3_db_readonly(raw, "main") == 1;

    bool fresh = false;
    if (auto problem = CheckAndLoad(raw, result, fresh)) return fail(problem->first, problem->second);
    if (readOnly) return fail(Problem::ReadOnly, "the file is read-only");
    // The file has passed its checks: whatever fails from here on is not the file's fault, and a
    // good file must never be set aside. `rows` keeps what it held.
    auto failNow = [&fail](int code, std::string reason) {
        const Problem problem = Classify(code);
        return fail(problem == Problem::Damaged ? Problem::Unusable : problem, std::move(reason));
    };

    std::string text;
    // This is the first statement that may write to the file. When SQLite cannot switch, it can
    // return the mode still in force, such as "delete", without an error, so the returned text is
    // compared too.
    if ((rc = QueryOne(raw, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK)
        return failNow(rc, Message(raw, rc));
    if (text != "wal")
        return fail(Problem::Unusable,
                    "it cannot use a write-ahead log (journal mode " + text + ")");
    // With automatic checkpoints off, the log grows until Checkpoint() or the destructor folds it
    // in. In this mode NORMAL syncs at checkpoints, not at each commit.
    rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;", nullptr,
                      nullptr, nullptr);
    if (rc != SQLITE_OK) return failNow(rc, Message(raw, rc));
    if (fresh) {
        rc = sqlite3_exec(raw, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // Execution stops at the failing statement and can leave the transaction open. The
            // message is copied first because ROLLBACK would replace it.
            std::string reason = Message(raw, rc);
            sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
            return failNow(rc, reason);
        }
    }
    // Comes after schema creation, since preparing the writes requires the table to exist.
    if (!result.database->Prepare()) return fail(Problem::Unusable, result.database->LastError());
    result.database->checked_ = true;
    // Device and inode identify the opened file for StillAtItsPath(). If stat fails, `file_` stays
    // empty and that check answers true.
    struct stat opened {};
    if (stat(file.c_str(), &opened) == 0) {
        result.database->file_ = file;
        result.database->device_ = opened.st_dev;
        result.database->inode_ = opened.st_ino;
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return result;
}

// Stops at the first failure. Statements not reached stay null, which the destructor can finalize
// without effect.
bool PrefsDatabase::Prepare() {
    struct {
        sqlite3_stmt** statement;
        const char* sql;
    } const statements[] = {
        {&put_,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&remove_, "DELETE FROM prefs WHERE key = ?1"},
        {&removeAll_, "DELETE FROM prefs"},
        {&savepoint_, "SAVEPOINT prefs_batch"},
        {&release_, "RELEASE prefs_batch"},
        {&rollbackTo_, "ROLLBACK TO prefs_batch"},
    };
    // The persistent flag tells SQLite these statements will be kept and reused for a long time.
    for (const auto& s : statements) {
        int rc =
            sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
        if (rc != SQLITE_OK) {
            lastError_ = Message(db_, rc);
            return false;
        }
    }
    return true;
}

PrefsDatabase::~PrefsDatabase() {
    // Statements go before the connection, because sqlite3_close_v2 puts off the real close while
    // any remain.
    for (sqlite3_stmt* s : {put_, remove_, removeAll_, savepoint_, release_, rollbackTo_})
        sqlite3_finalize(s);
    if (checked_)
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close_v2(db_);
}

// Runs a fully bound statement once. The error is recorded before the reset, and the reset readies
// the statement for its next binding and ends its hold on the database.
bool PrefsDatabase::Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) {
        lastError_ = Message(db_, rc);
        lastCode_ = sqlite3_extended_errcode(db_);
    }
    sqlite3_reset(statement);
    return ok;
}

// Text is bound without copying, which holds because Run steps the statement before this returns.
// A reset keeps old bindings, so each branch sets both type and value. Putting an existing key
// replaces the two together, so a key can change type.
bool PrefsDatabase::Put(std::string_view key, const PrefValue& value) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    switch (value.index()) {
        case 0:
            sqlite3_bind_text(put_, 2, "int", 3, SQLITE_STATIC);
            sqlite3_bind_int(put_, 3, std::get<0>(value));
            break;
        case 1: {
            sqlite3_bind_text(put_, 2, "float", 5, SQLITE_STATIC);
            const float f = std::get<1>(value);
            // NaN is stored as NULL under type "float", the pair LoadRows turns back into NaN.
            // Other floats widen to double exactly and return unchanged.
            if (std::isnan(f))
                sqlite3_bind_null(put_, 3);
            else
                sqlite3_bind_double(put_, 3, f);
            break;
        }
        default: {
            const std::string& s = std::get<2>(value);
            sqlite3_bind_text(put_, 2, "string", 6, SQLITE_STATIC);
            sqlite3_bind_text(put_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            break;
        }
    }
    return Run(put_);
}

bool PrefsDatabase::Remove(std::string_view key) {
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(remove_);
}

bool PrefsDatabase::RemoveAll() {
    return Run(removeAll_);
}
// Nested savepoints share one name; SQLite resolves it to the innermost. Outside a transaction,
// the first one starts it.
bool PrefsDatabase::BeginSavepoint() {
    return Run(savepoint_);
}
// Releasing the outermost savepoint is the commit, so this is where a full disk can show up. An
// inner release only merges its writes into the level around it.
bool PrefsDatabase::ReleaseSavepoint() {
    return Run(release_);
}

// ROLLBACK TO undoes the writes but leaves the savepoint open, so a release must follow. It runs
// even if the rollback failed, and success needs both.
bool PrefsDatabase::RollbackSavepoint() {
    const bool rolledBack = Run(rollbackTo_);
    return Run(release_) && rolledBack;
}

void PrefsDatabase::AbandonTransaction() {
    // Autocommit is off exactly while a transaction is open. A plain ROLLBACK ends it along with
    // every savepoint inside; with none open it would be an error, hence the test.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool PrefsDatabase::Checkpoint() {
    // Truncate mode copies the whole log into the main file and then cuts the log to zero bytes.
    // If a reader or writer stays in the way past the busy timeout, the call reports busy and
    // returns false here.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        lastError_ = Message(db_, rc);
        lastCode_ = rc;
    }
    return rc == SQLITE_OK;
}

bool PrefsDatabase::StillAtItsPath() const {
    struct stat now {};
    if (file_.empty()) return true;
    // Comparing identity, not just existence, catches a file replaced by renaming another over it:
    // the path still resolves, but to a different inode. A deleted file fails the stat.
    return stat(file_.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_;
}

bool PrefsDatabase::FileRefusesWrites() const {
    // The low byte folds extended codes into their family: SQLITE_READONLY_DBMOVED (1032) becomes
    // 8, SQLITE_READONLY. A later success does not clear `lastCode_`, so ask right after a failed
    // call.
    switch (lastCode_ & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

std::int64_t PrefsDatabase::Changes() const {
    // Counts from the opening of this connection, so a newly opened database starts again at zero.
    return sqlite3_total_changes64(db_);
}

}  // namespace engine::detail
