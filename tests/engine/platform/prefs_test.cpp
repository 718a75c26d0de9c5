/*
 * Checks the typed key-value store both in memory and on a database file, and the static Prefs
 * front that forwards to the current store. A table of write sequences runs against a memory
 * store, a disk store and the same file reopened, and all three must read alike. Other tests look
 * from outside: a second connection counts committed rows, while the size of the write-ahead log
 * and the change counter show whether a call wrote anything. The rest covers transactions,
 * checkpoints, refused writes and the fallback to memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "test_support.h"

namespace engine {
namespace {

using test::TempDir;

// What the three getters and HasKey give for one key. At most one getter has something other than
// its default, since a key holds one type at a time and the other getters do not convert it.
struct Expected {
    std::int32_t i;
    float f;
    std::string s;
    bool has;
};

struct TypeCase {
    const char* name;
    // Starts from an empty store on each run and keeps no state of its own, so the same case can
    // run in memory and on disk.
    std::function<void(PrefsStore&)> writes;
    Expected expected;  // what key "k" reads afterwards
};

const TypeCase kTypeCases[] = {
    {"missing key reads defaults", [](PrefsStore&) {}, {0, 0.0f, "", false}},
    {"int", [](PrefsStore& p) { p.SetInt("k", -7); }, {-7, 0.0f, "", true}},
    {"int extremes",
     [](PrefsStore& p) { p.SetInt("k", std::numeric_limits<std::int32_t>::min()); },
     {std::numeric_limits<std::int32_t>::min(), 0.0f, "", true}},
    {"float reads exactly", [](PrefsStore& p) { p.SetFloat("k", 1.0f); }, {0, 1.0f, "", true}},
    {"float keeps every bit", [](PrefsStore& p) { p.SetFloat("k", 0.1f); }, {0, 0.1f, "", true}},
    {"float denormal",
     [](PrefsStore& p) { p.SetFloat("k", std::numeric_limits<float>::denorm_min()); },
     {0, std::numeric_limits<float>::denorm_min(), "", true}},
    {"float infinity",
     [](PrefsStore& p) { p.SetFloat("k", -std::numeric_limits<float>::infinity()); },
     {0, -std::numeric_limits<float>::infinity(), "", true}},
    {"string", [](PrefsStore& p) { p.SetString("k", "设置"); }, {0, 0.0f, "设置", true}},
    {"string with a NUL byte",
     [](PrefsStore& p) { p.SetString("k", std::string("a\0b", 3)); },
     {0, 0.0f, std::string("a\0b", 3), true}},
    {"empty string is still a key",
     [](PrefsStore& p) { p.SetString("k", ""); },
     {0, 0.0f, "", true}},
    {"int key read as float or string is default",
     [](PrefsStore& p) { p.SetInt("k", 1); },
     {1, 0.0f, "", true}},
    {"setting another type replaces the type",
     [](PrefsStore& p) {
         // The second setter must drop the number as well: GetInt reads 0 afterwards, not 5.
         p.SetInt("k", 5);
         p.SetString("k", "x");
     },
     {0, 0.0f, "x", true}},
    {"and back to a number",
     [](PrefsStore& p) {
         p.SetString("k", "x");
         p.SetFloat("k", 2.5f);
     },
     {0, 2.5f, "", true}},
    {"keys are case-sensitive", [](PrefsStore& p) { p.SetInt("K", 1); }, {0, 0.0f, "", false}},
    {"DeleteKey",
     [](PrefsStore& p) {
         p.SetInt("k", 1);
         // A second key, so that the deletion happens in a store that does not become empty.
         p.SetInt("other", 2);
         p.DeleteKey("k");
     },
     {0, 0.0f, "", false}},
    {"DeleteAll",
     [](PrefsStore& p) {
         p.SetInt("k", 1);
         p.SetString("other", "2");
         p.DeleteAll();
     },
     {0, 0.0f, "", false}},
    {"write after DeleteAll",
     [](PrefsStore& p) {
         p.SetInt("k", 1);
         p.DeleteAll();
         p.SetInt("k", 3);
     },
     {3, 0.0f, "", true}},
};

void ExpectReads(const PrefsStore& p, const TypeCase& c, const char* where) {
    SCOPED_TRACE(std::string(c.name) + " (" + where + ")");
    EXPECT_EQ(p.GetInt("k"), c.expected.i);
    // An exact comparison, so a float that lost a bit on its way through the file fails. NaN never
    // equals itself and therefore has its own test.
    EXPECT_EQ(p.GetFloat("k"), c.expected.f);
    EXPECT_EQ(p.GetString("k"), c.expected.s);
    EXPECT_EQ(p.HasKey("k"), c.expected.has);
}

TEST(PrefsTypes, TableInMemoryAndAfterReopen) {
    for (const auto& c : kTypeCases) {
        auto memory = PrefsStore::InMemory();
        c.writes(*memory);
        ExpectReads(*memory, c, "in memory");

        // A new folder for each case keeps keys of earlier cases out of this one.
        TempDir dir;
        {
            auto disk = PrefsStore::Open(dir / "prefs.db");
            ASSERT_TRUE(disk->IsPersistent());
            c.writes(*disk);
            ExpectReads(*disk, c, "on disk");
        }
        // The disk store was destroyed with the scope above, so these values come from the file.
        auto reopened = PrefsStore::Open(dir / "prefs.db");
        ExpectReads(*reopened, c, "reopened");
    }
}

TEST(PrefsTypes, DefaultArgumentOnlyForMissingOrOtherType) {
    auto p = PrefsStore::InMemory();
    p->SetInt("zero", 0);
    // A stored 0 is a value like any other and must not be taken for a missing key.
    EXPECT_EQ(p->GetInt("zero", 9), 0);
    EXPECT_EQ(p->GetInt("absent", 9), 9);
    EXPECT_EQ(p->GetFloat("zero", 0.5f), 0.5f);
    EXPECT_EQ(p->GetString("zero", "d"), "d");
}

TEST(PrefsTypes, NanSurvivesReopen) {
    TempDir dir;
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // the next line opens it.
    PrefsStore::Open(dir / "prefs.db")->SetFloat("k", std::nanf(""));
    auto p = PrefsStore::Open(dir / "prefs.db");
    EXPECT_TRUE(std::isnan(p->GetFloat("k")));
}

TEST(PrefsStore, EntriesSortedWithTypesAfterReopen) {
    TempDir dir;
    {
        auto p = PrefsStore::Open(dir / "prefs.db");
        p->SetString("b", "two");
        p->SetFloat("a", 1.5f);
        p->SetInt("C", 3);  // upper case sorts first: byte order
        // Deleted again before closing: the key must not come back from the file.
        p->SetInt("gone", 4);
        p->DeleteKey("gone");
    }
    auto p = PrefsStore::Open(dir / "prefs.db");
    std::vector<PrefEntry> expected = {{"C", 3}, {"a", 1.5f}, {"b", std::string("two")}};
    auto entries = p->Entries();
    // Stops the test on a wrong count, because the loop below indexes both vectors by the same i.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, expected[i].key);
        EXPECT_EQ(entries[i].value, expected[i].value);
    }
}

// Size of the write-ahead log beside the database. A log that does not exist counts as 0, so
// callers can't tell it from an empty one.
std::uintmax_t WalSize(const std::filesystem::path& db) {
    std::error_code ec;
    auto size = std::filesystem::file_size(db.string() + "-wal", ec);
    return ec ? 0 : size;
}

TEST(PrefsStore, UnchangedWritesAreSkipped) {
    TempDir dir;
    auto p = PrefsStore::Open(dir / "prefs.db");
    p->SetInt("bullet_count", 5);
    p->SetFloat("volume", 0.0f);
    p->SetString("name", "x");
    // NaN is unequal to itself, so a check with == would take each repeat in the loop for a new
    // value and write it again.
    p->SetFloat("nan", std::nanf(""));
    // Taken after the first round of writes, which are real changes; from here on the loop must
    // add nothing.
    const auto changes = p->DatabaseChanges();
    const auto wal = WalSize(dir / "prefs.db");
    for (int frame = 0; frame < 100; ++frame) {
        p->SetInt("bullet_count", 5);
        p->SetFloat("volume", 0.0f);
        p->SetString("name", "x");
        p->SetFloat("nan", std::nanf(""));
        // Deleting a key that is not there must not reach the database either.
        p->DeleteKey("never_set");
    }
    EXPECT_EQ(p->DatabaseChanges(), changes);
    EXPECT_EQ(WalSize(dir / "prefs.db"), wal);

    // Same number, other type; a new value; -0 against 0: each is a real write.
    p->SetFloat("bullet_count", 5.0f);
    EXPECT_EQ(p->DatabaseChanges(), changes + 1);
    p->SetInt("bullet_count", 5);
    p->SetInt("bullet_count", 4);
    p->SetFloat("volume", -0.0f);
    // One change from the float above and three since: back to an int, 5 to 4, and 0 to -0. With
    // == the last would pass for unchanged, as 0 and -0 compare equal.
    EXPECT_EQ(p->DatabaseChanges(), changes + 4);
    EXPECT_GT(WalSize(dir / "prefs.db"), wal);
}

// Counts rows over a separate read-only connection, which sees committed data only. If the query
// can't be prepared, the statement stays null, the step yields no row and the result is -1, which
// matches no count the tests expect.
int CountRowsFromOutside(const std::filesystem::path& db) {
    sqlite3* other = nullptr;
    sqlite3_open_v2(db.c_str(), &other, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(other, "SELECT count(*) FROM prefs", -1, &s, nullptr);
    int rows = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(other);
    return rows;
}

TEST(PrefsStore, EveryWriteIsCommittedBeforeTheSetterReturns) {
    TempDir dir;
    auto p = PrefsStore::Open(dir / "prefs.db");
    p->SetInt("a", 1);
    // Asked while the store is still open, so closing it can't be what saved the row.
    EXPECT_EQ(CountRowsFromOutside(dir / "prefs.db"), 1);
    p->SetString("b", "x");
    EXPECT_EQ(CountRowsFromOutside(dir / "prefs.db"), 2);
    p->DeleteAll();
    EXPECT_EQ(CountRowsFromOutside(dir / "prefs.db"), 0);
}

TEST(PrefsTransaction, CommitsTogetherAtTheEnd) {
    TempDir dir;
    auto p = PrefsStore::Open(dir / "prefs.db");
    {
        // The writes are committed when t leaves its scope. Until then the store reads its own new
        // values while the other connection still sees none.
        PrefsStore::Transaction t(*p);
        p->SetInt("balance", 100);
        p->SetInt("rifle_3_owned", 1);
        EXPECT_EQ(p->GetInt("balance"), 100);
        EXPECT_EQ(CountRowsFromOutside(dir / "prefs.db"), 0);
    }
    EXPECT_EQ(CountRowsFromOutside(dir / "prefs.db"), 2);
}

TEST(PrefsTransaction, ExceptionUndoesInMemoryAndOnDisk) {
    TempDir dir;
    {
        auto p = PrefsStore::Open(dir / "prefs.db");
        p->SetInt("balance", 500);
        p->SetInt("spent", 1);
        // The batch changes one key, deletes one and adds one, so the undo has to handle all three
        // kinds of change before the exception reaches the caller.
        EXPECT_THROW(p->Batch([&] {
            p->SetInt("balance", 100);
            p->DeleteKey("spent");
            p->SetInt("rifle_3_owned", 1);
            throw std::runtime_error("purchase failed");
        }),
                     std::runtime_error);
        EXPECT_EQ(p->GetInt("balance"), 500);
        EXPECT_EQ(p->GetInt("spent"), 1);
        EXPECT_FALSE(p->HasKey("rifle_3_owned"));

        // A nested batch that fails leaves the outer one's writes alone.
        p->Batch([&] {
            p->SetInt("balance", 400);
            // The exception is caught inside the outer batch; if it got out, the outer one would
            // be undone too.
            try {
                p->Batch([&] {
                    p->SetInt("balance", 1);
                    // Undoing this has to bring back both the outer batch's 400 and "spent", which
                    // was set before any batch.
                    p->DeleteAll();
                    throw std::runtime_error("inner");
                });
            } catch (const std::runtime_error&) {
            }
            // Shows that the outer batch still accepts writes after the inner one was undone.
            p->SetInt("after", 2);
        });
        // 400 is the outer batch's value: 500 would mean that too much was undone, 1 that the
        // inner write stayed.
        EXPECT_EQ(p->GetInt("balance"), 400);
        EXPECT_EQ(p->GetInt("spent"), 1);
    }
    // Memory and file are undone separately, so the same values are checked again from the file
    // alone.
    auto p = PrefsStore::Open(dir / "prefs.db");
    EXPECT_EQ(p->GetInt("balance"), 400);
    EXPECT_EQ(p->GetInt("spent"), 1);
    EXPECT_EQ(p->GetInt("after"), 2);
    EXPECT_FALSE(p->HasKey("rifle_3_owned"));
}

TEST(PrefsStore, CheckpointEmptiesTheLogAndKeepsValues) {
    TempDir dir;
    auto p = PrefsStore::Open(dir / "prefs.db");
    for (int i = 0; i < 50; ++i) p->SetInt("k" + std::to_string(i), i);
    // Makes sure there is something to empty; otherwise the 0 below would prove nothing.
    EXPECT_GT(WalSize(dir / "prefs.db"), 0u);
    p->Checkpoint();
    EXPECT_EQ(WalSize(dir / "prefs.db"), 0u);
    EXPECT_EQ(CountRowsFromOutside(dir / "prefs.db"), 50);
    // A write after the checkpoint goes to the emptied log and must survive closing as well.
    p->SetInt("k0", 100);
    p.reset();
    EXPECT_EQ(PrefsStore::Open(dir / "prefs.db")->GetInt("k0"), 100);
}

// The child fills the disk by lowering its file-size limit: the kernel then refuses the log's
// writes the way a full disk would.
TEST(PrefsStore, RefusedWriteIsLoggedOnceKeptInMemoryAndSavedLater) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    std::string report = test::RunInChild([&]() -> std::string {
        // By default SIGXFSZ ends a process that writes past its limit; when it is ignored, the
        // write fails with an error instead.
        signal(SIGXFSZ, SIG_IGN);
        auto p = PrefsStore::Open(file);
        p->SetInt("before", 1);
        p->Checkpoint();
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit full = old;
        // Only the soft limit drops to 0. The hard limit stays, so the process may raise the soft
        // one again afterwards.
        full.rlim_cur = 0;
        log::Capture capture;
        setrlimit(RLIMIT_FSIZE, &full);
        p->SetInt("during", 2);
        p->SetString("during_too", "x");
        p->Batch([&] {
            p->SetInt("batched", 3);
            // Overwrites a value that is already on disk, so a lost update would read 1 after
            // reopening instead of 10.
            p->SetInt("before", 10);
        });
        // Read while the limit still holds, so the values can't come from a later save.
        const bool kept = p->GetInt("during") == 2 && p->GetString("during_too") == "x" &&
                          p->GetInt("batched") == 3 && p->GetInt("before") == 10;
        const auto errors = capture.Lines(log::Level::Error);
        setrlimit(RLIMIT_FSIZE, &old);
        if (!kept) return "values were not kept in memory";
        // Two setters and a batch were refused, but only the first failure may log an error.
        if (errors.size() != 1)
            return "expected one error line, got " + std::to_string(errors.size());
        if (errors[0].text.find(file.string()) == std::string::npos)
            return "error does not name the file: " + errors[0].text;
        // The first write to succeed must also save the values refused before it; the checks after
        // reopening rely on this.
        p->SetInt("after", 4);
        if (capture.Count(log::Level::Info) != 1) return "no line saying saving works again";
        return "";
    });
    // A gtest failure inside the child would not reach this process, so the child returns its
    // complaint as text, empty when all went well.
    EXPECT_EQ(report, "");

    log::Capture capture;
    auto p = PrefsStore::Open(file);
    EXPECT_EQ(capture.Lines().size(), 0u);
    EXPECT_EQ(p->GetInt("before"), 10);
    EXPECT_EQ(p->GetInt("during"), 2);
    EXPECT_EQ(p->GetString("during_too"), "x");
    EXPECT_EQ(p->GetInt("batched"), 3);
    EXPECT_EQ(p->GetInt("after"), 4);
}

TEST(PrefsStore, NoUsableFolderFallsBackToMemory) {
    TempDir dir;
    log::Capture capture;
    // The parent folder does not exist, and the store reports that instead of creating it.
    auto p = PrefsStore::Open(dir / "missing" / "prefs.db");
    ASSERT_EQ(capture.Count(log::Level::Error), 1u);
    EXPECT_NE(capture.Lines(log::Level::Error)[0].text.find("missing"), std::string::npos);
    EXPECT_FALSE(p->IsPersistent());
    p->SetInt("k", 3);
    EXPECT_EQ(p->GetInt("k"), 3);
    // Still the one error from opening: writing to the fallback store adds no further lines.
    EXPECT_EQ(capture.Count(log::Level::Error), 1u);
}

TEST(PrefsFacade, ForwardsToCurrentAndFallsBackToOwnMemoryStore) {
    // The current store is shared by the whole process, so values left by other tests are cleared
    // first.
    PrefsStore::ResetToInMemory();
    Prefs::SetInt("k", 1);
    EXPECT_EQ(Prefs::GetInt("k"), 1);
    EXPECT_EQ(PrefsStore::ResetToInMemory().HasKey("k"), false);
    EXPECT_FALSE(Prefs::HasKey("k"));

    {
        auto mine = PrefsStore::InMemory();
        // SetCurrent gets a plain pointer; mine still owns the store and destroys it at the end of
        // the scope.
        PrefsStore::SetCurrent(mine.get());
        Prefs::SetFloat("sound", 1.0f);
        Prefs::SetString("name", "n");
        Prefs::Batch([] { Prefs::SetInt("a", 1); });
        EXPECT_EQ(mine->GetFloat("sound"), 1.0f);
        EXPECT_EQ(&PrefsStore::Current(), mine.get());
        Prefs::DeleteKey("name");
        EXPECT_FALSE(mine->HasKey("name"));
        Prefs::DeleteAll();
        EXPECT_TRUE(mine->Entries().empty());
    }
    // The destroyed store is no longer current.
    EXPECT_FALSE(Prefs::HasKey("sound"));
    // With mine gone, this write has to land in the facade's own memory store.
    Prefs::SetInt("k", 2);
    EXPECT_EQ(PrefsStore::Current().GetInt("k"), 2);
}

}  // namespace
}  // namespace engine
