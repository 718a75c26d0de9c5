/*
 * Keeps typed settings in a table in memory, which answers the reads, and carries changes over to
 * a database file when there is one. A set or delete goes through Apply, which changes the table,
 * then Persist, which writes the key's current value; refused keys wait in `pending` for a later
 * try. Transactions nest as savepoints, with an undo list that restores the table when an
 * exception unwinds one. A file that is damaged, moved or refuses writes is replaced by a fresh
 * one, and if that fails too the store goes on in memory.
 */
#include <fmt/core.h>
#include <fmt/std.h>

#include <signal.h>
#include <unistd.h>

#include <bit>
#include <cassert>
#include <exception>
#include <map>
#include <optional>
#include <set>

#include "engine/platform/keep_aside.h"
#include "engine/platform/log.h"
#include "engine/platform/pref_table.h"
#include "engine/platform/prefs.h"
#include "engine/platform/prefs_database.h"

namespace engine {

namespace {

using detail::PrefsDatabase;

// Lets Apply skip a write that changes nothing. The type counts as well: the integer 1 and the
// float 1 differ, so replacing one with the other is stored.
bool Same(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    // Bitwise for floats, so a repeated NaN is skipped and -0 replaces 0.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// Not owned. The store's destructor clears it if it still points there; while it is null,
// Current() falls back to OwnStore().
PrefsStore* current = nullptr;

std::string Shown(const PrefValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return fmt::format("{}", *f);
    return fmt::format("\"{}\"", std::get<std::string>(value));
}

// A bare name such as "prefs.db" has no parent path, so the working directory is tested; access()
// would fail on an empty path.
bool FolderWritable(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    return access(folder.c_str(), W_OK) == 0;
}

std::unique_ptr<PrefsStore>& OwnStore() {
    static auto* own = new std::unique_ptr<PrefsStore>();  // outlives anything torn down at exit
    return *own;
}

}  // namespace

struct PrefsStore::Impl {
    struct Undo {
        std::string key;
        std::optional<PrefValue> previous;
    };

    std::filesystem::path file;
    // Empty until a file has been set aside, which also happens to a file that reads well but
    // refuses writes, not just to a damaged one.
    std::filesystem::path damagedKeptAt;
    std::unique_ptr<PrefsDatabase> database;
    detail::PrefTable values;

    // Open transactions, counting nested ones. The database is not replaced while this is above
    // zero, because that would drop their savepoints.
    int depth = 0;
    std::vector<Undo> undo;  // while a transaction is open: what each write replaced

    // Keys whose memory value the database does not hold yet, after a refused write.
    std::set<std::string, std::less<>> pending;
    bool pendingWipe = false;
    bool failing = false;
    bool readOnlyFolder = false;

    // Sets the file aside and starts a fresh one holding every value in memory. False, with
    // the store left in memory only, when either step fails.
    bool StartFresh(const std::string& why) {
        database.reset();
        std::error_code ec;
        // A file taken away leaves nothing to keep; whatever stands at its path is kept.
        const bool present = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
        // symlink_status does not follow links, so even a dangling link counts as present. The
        // write-ahead log goes along with the file, since it can hold writes that have not reached
        // the main file yet.
        const auto keptAt = present ? detail::KeepAside(file, {"-wal", "-shm"}, ec) : std::filesystem::path("(nothing)");
        if (present && ec) {
            LogError("settings database {} {} and could not be moved aside ({}); settings are kept in memory only "
                     "this run",
                     file, why, ec.message());
            return false;
        }
        if (present) damagedKeptAt = keptAt;
        auto opened = PrefsDatabase::Open(file);
        if (opened.problem != PrefsDatabase::Problem::None) {
            LogError("settings database {} {}; kept it as {}, but a fresh one cannot be made ({}); settings are kept "
                     "in memory only this run",
                     file, why, keptAt, opened.reason);
            return false;
        }
        database = std::move(opened.database);
        // Old debts were owed to the old file. The new one needs every key of the table instead,
        // and no wipe, so `pending` is filled afresh and flushed as one group.
        pending.clear();
        pendingWipe = false;
        for (const auto& [key, value] : values) pending.insert(key);
        if (!values.empty() && !FlushPending()) {
            LogError("settings database {} {}; kept it as {}, but the fresh one refused the settings ({}); they are "
                     "kept in memory only this run",
                     file, why, keptAt, database->LastError());
            database.reset();
            return false;
        }
        LogError("settings database {} {}; kept it as {} and started a fresh one with the {} settings in memory",
                 file, why, keptAt, values.size());
        failing = false;
        return true;
    }

    // After a refused write: a file that refuses writes is replaced; a full log (a size limit,
    // a full disk) is folded into the file and the write tried once more.
    bool Retry(std::string_view key) {
        // Inside a transaction the key just joins `pending`; the outermost Transaction's
        // destructor looks at the file once the savepoints are closed.
        if (depth > 0) return false;
        if (database->FileRefusesWrites()) {
            pending.emplace(key);
            StartFresh("cannot be written (" + database->LastError() + ")");
            return true;  // done or reported; the value is safe in memory either way
        }
        return database->Checkpoint() && (!HasPending() || FlushPending()) && PutCurrent(key);
    }

    bool HasPending() const { return pendingWipe || !pending.empty(); }

    void ReportFailure(std::string_view what) {
        if (failing) return;
        failing = true;
        LogError(
            "could not save {} to the settings database {}: {}; keeping the value in memory "
            "and saving it with the next change",
            what, file, database->LastError());
    }

    // Stays silent while a transaction is open, because its writes can still be rolled back, and
    // while any key or wipe is still owed.
    void ReportRecovery() {
        if (!failing || HasPending() || depth > 0) return;
        failing = false;
        LogInfo("settings are being saved to {} again", file);
    }

    // Reads the value from the table at the time of writing and removes the key if the table lacks
    // it. A retry therefore needs only the name, and several refused writes of one key shrink to
    // one.
    bool PutCurrent(std::string_view key) {
        auto it = values.find(key);
        return it != values.end() ? database->Put(key, it->second) : database->Remove(key);
    }

    // All or nothing: the marks are cleared only after the savepoint is released, so a failure
    // forgets none. The wipe must come first: with a wipe and "a" = 3 owed, it runs RemoveAll and
    // then puts 3, while the other order would delete "a" again.
    bool FlushPending() {
        if (!database->BeginSavepoint()) return false;
        bool ok = !pendingWipe || database->RemoveAll();
        for (auto it = pending.begin(); ok && it != pending.end(); ++it) ok = PutCurrent(*it);
        if (ok)
            ok = database->ReleaseSavepoint();
        else
            database->RollbackSavepoint();
        if (!ok) {
            // Callers get here only with no Transaction open, so no outer savepoint is lost.
            database->AbandonTransaction();
            return false;
        }
        pending.clear();
        pendingWipe = false;
        return true;
    }

    void Persist(std::string_view key) {
        if (!database) return;
        // Checked before writing, since writes to a file that has been moved away could succeed
        // and still be missing at this path on the next start.
        if (depth == 0 && !database->StillAtItsPath()) {
            pending.emplace(key);
            StartFresh("was moved or replaced by another program while in use");
            return;
        }
        if (depth == 0 && HasPending() && !FlushPending()) {
            pending.emplace(key);
            return;
        }
        if (PutCurrent(key) || Retry(key)) {
            // Retry also returns true when StartFresh failed, and the database is null then.
            if (!database) return;
            // After a refused wipe every later key waits for the wipe to be redone.
            if (auto it = pending.find(key); it != pending.end() && !pendingWipe) pending.erase(it);
            ReportRecovery();
            if (Enabled(log::Level::Debug)) {
                auto it = values.find(key);
                LogDebug("saved setting '{}' = {}", key, it != values.end() ? Shown(it->second) : "(deleted)");
            }
        } else {
            pending.emplace(key);
            ReportFailure(fmt::format("setting '{}'", key));
        }
    }

    // An empty `value` means delete. Setting the value already held, or deleting a missing key,
    // returns before any undo record or database write; past that test a delete has a valid `it`
    // to erase.
    void Apply(std::string_view key, std::optional<PrefValue> value) {
        auto it = values.find(key);
        if (value ? (it != values.end() && Same(it->second, *value)) : it == values.end()) return;
        if (depth > 0)
            undo.push_back(
                {std::string(key), it != values.end() ? std::optional(it->second) : std::nullopt});
        if (!value)
            values.erase(it);
        else if (it != values.end())
            it->second = std::move(*value);
        else
            values.emplace(std::string(key), std::move(*value));
        Persist(key);
    }

    void ApplyDeleteAll() {
        if (depth > 0)
            for (auto& [key, value] : values) undo.push_back({key, value});
        values.clear();
        if (!database) return;
        // Outside a transaction the table is now empty for good, so older debts are void. Inside
        // one they stay, because a rollback can bring back values the database never received.
        if (depth == 0) {
            pending.clear();
            pendingWipe = false;
        }
        if (database->RemoveAll()) {
            ReportRecovery();
        } else {
            pendingWipe = true;
            ReportFailure("the removal of every setting");
        }
    }

    // Goes from newest to oldest so that the earliest value wins: if x was 1 and was set to 2 and
    // then 3, the records hold 1 and 2, and undoing puts back 2, then 1. Records below `mark`
    // belong to enclosing transactions and are left alone.
    void RestoreFrom(std::size_t mark) {
        for (std::size_t i = undo.size(); i-- > mark;) {
            auto& u = undo[i];
            // Only the value is moved out; MarkPendingFrom may still read the record's key
            // afterwards.
            if (u.previous)
                values.insert_or_assign(u.key, std::move(*u.previous));
            else if (auto it = values.find(u.key); it != values.end())
                values.erase(it);
        }
    }

    void MarkPendingFrom(std::size_t mark) {
        for (std::size_t i = mark; i < undo.size(); ++i) pending.insert(undo[i].key);
    }
};

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PrefsStore::~PrefsStore() {
    // A Transaction uses its store in its own destructor, so it has to end first. Builds with
    // NDEBUG do not check this.
    assert(impl_->depth == 0 && "a PrefsStore::Transaction outlived its store");
    // Values a full log refused get a last chance once the log is folded into the file.
    if (impl_->database && impl_->HasPending() && impl_->database->Checkpoint() && impl_->FlushPending())
        impl_->ReportRecovery();
    if (current == this) current = nullptr;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::make_unique<Impl>()));
}

// Trouble shows in the log and in IsPersistent(), not in the result: each return hands back a
// store. As a side effect the whole process ignores SIGXFSZ from here on.
std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& dbFile) {
    using Problem = PrefsDatabase::Problem;
    // A file-size limit must come back as a failed write, not end the process.
    signal(SIGXFSZ, SIG_IGN);
    auto impl = std::make_unique<Impl>();
    impl->file = dbFile;
    auto opened = PrefsDatabase::Open(dbFile);
    std::error_code ec;
    if (opened.problem != Problem::None && !FolderWritable(dbFile) && std::filesystem::exists(dbFile, ec)) {
        // Nothing can be set aside or created here: read what is stored and change it in memory.
        opened = PrefsDatabase::ReadOnly(dbFile);
        if (opened.problem == Problem::ReadOnly) {
            LogError("the settings folder of {} is read-only: read {} settings, changes are kept in memory only this "
                     "run",
                     dbFile, opened.rows.size());
            // Keeps the next branch from trying to move the file aside in a folder that allows no
            // changes.
            impl->readOnlyFolder = true;
        }
    }

    if (opened.problem == Problem::ReadOnly && !impl->readOnlyFolder) {
        // A file that reads but cannot be written: its settings move into a fresh file.
        if (opened.malformedRows > 0)
            LogWarn("settings database {}: ignored {} entries whose type and value disagree", dbFile,
                    opened.malformedRows);
        for (auto& row : opened.rows) impl->values.insert_or_assign(std::move(row.key), std::move(row.value));
        // The rows must be in the table by now, as StartFresh fills the new file from there. Its
        // result can be ignored: on failure the database stays null and the rows read remain
        // usable in memory.
        impl->StartFresh("is read-only");
        return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
    }

    if (opened.problem == Problem::Damaged) {
        // Copied because `opened` is overwritten by the second attempt, while the messages below
        // still need the first reason.
        const std::string reason = opened.reason;
        std::error_code ec;
        auto keptAt = detail::KeepAside(dbFile, {"-wal", "-shm"}, ec);
        if (ec) {
            LogError(
                "settings database {} cannot be read ({}) and could not be moved aside ({}); "
                "left it as it is, settings are kept in memory only this run",
                dbFile, reason, ec.message());
            return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
        }
        impl->damagedKeptAt = keptAt;
        opened = PrefsDatabase::Open(dbFile);
        if (opened.problem != Problem::None) {
            LogError(
                "settings database {} cannot be read ({}); kept it as {}, but a fresh one cannot "
                "be made ({}); settings are kept in memory only this run",
                dbFile, reason, keptAt, opened.reason);
            return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
        }
        LogError("settings database {} cannot be read ({}); kept it as {} and started a fresh one",
                 dbFile, reason, keptAt);
    } else if (opened.problem == Problem::Unusable) {
        LogError(
            "settings database {} cannot be used ({}); settings are kept in memory only this run",
            dbFile, opened.reason);
    }

    if (opened.malformedRows > 0)
        LogWarn("settings database {}: ignored {} entries whose type and value disagree", dbFile,
                opened.malformedRows);
    for (auto& row : opened.rows)
        impl->values.insert_or_assign(std::move(row.key), std::move(row.value));
    impl->database = std::move(opened.database);
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
}

// A value of another type counts as absent and is not converted: for a key holding 2.5 or "7" this
// returns `defaultValue`. GetFloat and GetString follow the same rule, so HasKey can be true while
// a getter gives its default.
std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = impl_->values.find(key);
    const auto* v = it != impl_->values.end() ? std::get_if<std::int32_t>(&it->second) : nullptr;
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = impl_->values.find(key);
    const auto* v = it != impl_->values.end() ? std::get_if<float>(&it->second) : nullptr;
    return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = impl_->values.find(key);
    const auto* v = it != impl_->values.end() ? std::get_if<std::string>(&it->second) : nullptr;
    return v ? *v : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return impl_->values.contains(key);
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    impl_->Apply(key, PrefValue(value));
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    impl_->Apply(key, PrefValue(value));
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    impl_->Apply(key, PrefValue(std::string(value)));
}
void PrefsStore::DeleteKey(std::string_view key) {
    impl_->Apply(key, std::nullopt);
}
void PrefsStore::DeleteAll() {
    impl_->ApplyDeleteAll();
}

// Does nothing inside a transaction. Owed keys are flushed first so that the checkpoint can take
// them along into the main file.
void PrefsStore::Checkpoint() {
    if (!impl_->database || impl_->depth > 0) return;
    if (impl_->HasPending() && impl_->FlushPending()) impl_->ReportRecovery();
    if (!impl_->database->Checkpoint())
        LogWarn("could not checkpoint the settings database {}: {}", impl_->file,
                impl_->database->LastError());
}

std::vector<PrefEntry> PrefsStore::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(impl_->values.size());
    for (const auto& [key, value] : impl_->values) entries.push_back({key, value});
    return entries;
}

// `undoMark_` is where this transaction's records begin: if the outer one has made 2 writes, an
// inner one starts at 2 and its rollback leaves records 0 and 1 in place.
PrefsStore::Transaction::Transaction(PrefsStore& store)
    : store_(store),
      exceptionsAtStart_(std::uncaught_exceptions()),
      undoMark_(store.impl_->undo.size()),
      savepoint_(false) {
    Impl& impl = *store_.impl_;
    if (impl.database) {
        // Older debts are written before the savepoint begins, so that rolling back this group
        // does not take them back too.
        if (impl.depth == 0 && impl.HasPending()) impl.FlushPending();
        savepoint_ = impl.database->BeginSavepoint();
        if (!savepoint_) impl.ReportFailure("a group of settings");
    }
    ++impl.depth;
}

PrefsStore::Transaction::~Transaction() {
    Impl& impl = *store_.impl_;
    // Lowered first, because the test for the outermost transaction and ReportRecovery both need
    // the count without this one.
    --impl.depth;
    // Compared with the count at the start, not with zero, so a transaction begun and finished
    // normally during the unwinding of another exception still commits.
    if (std::uncaught_exceptions() > exceptionsAtStart_) {
        impl.RestoreFrom(undoMark_);
        // Without a savepoint to roll back, the database holds the undone writes: rewrite them.
        if (impl.database && (!savepoint_ || !impl.database->RollbackSavepoint()))
            impl.MarkPendingFrom(undoMark_);
        // A committed inner transaction keeps its records instead, so that a rollback of the outer
        // one undoes those writes as well.
        impl.undo.resize(undoMark_);
    } else if (savepoint_ && !impl.database->ReleaseSavepoint()) {
        impl.database->AbandonTransaction();
        // Starts at 0, not at `undoMark_`, because abandoning the whole transaction affects the
        // writes of the enclosing ones too.
        impl.MarkPendingFrom(0);
        impl.ReportFailure("a group of settings");
    }
    if (impl.depth == 0) {
        // Makes up for the checks that Persist and Retry skip while a transaction is open.
        if (impl.database && impl.HasPending() && impl.database->FileRefusesWrites())
            impl.StartFresh("cannot be written (" + impl.database->LastError() + ")");
        else if (impl.database && !impl.database->StillAtItsPath())
            impl.StartFresh("was moved or replaced by another program while in use");
        impl.undo.clear();
        impl.ReportRecovery();
    }
}

// If `writes` throws, the transaction's destructor rolls the group back and the exception travels
// on to the caller.
void PrefsStore::Batch(const std::function<void()>& writes) {
    Transaction transaction(*this);
    writes();
}

bool PrefsStore::IsPersistent() const {
    return impl_->database != nullptr;
}
bool PrefsStore::FolderIsReadOnly() const {
    return impl_->readOnlyFolder;
}
const std::filesystem::path& PrefsStore::File() const {
    return impl_->file;
}
const std::filesystem::path& PrefsStore::DamagedFileKeptAt() const {
    return impl_->damagedKeptAt;
}
std::int64_t PrefsStore::DatabaseChanges() const {
    return impl_->database ? impl_->database->Changes() : 0;
}

void PrefsStore::SetCurrent(PrefsStore* store) {
    current = store;
}

PrefsStore& PrefsStore::Current() {
    if (current) return *current;
    auto& own = OwnStore();
    if (!own) own = InMemory();
    return *own;
}

// Destroys the previous fallback store, so references that Current() gave out to it must not be
// used afterwards.
PrefsStore& PrefsStore::ResetToInMemory() {
    current = nullptr;
    OwnStore() = InMemory();
    return *OwnStore();
}

}  // namespace engine
