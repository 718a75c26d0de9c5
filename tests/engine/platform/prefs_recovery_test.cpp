/*
 * Puts settings files into bad or odd states and checks what PrefsStore::Open makes of them. For
 * each entry of the damage table the file must move aside under a new name, together with its log,
 * while one error names both paths and an empty, persistent store takes its place. Milder states
 * are told apart from those: an empty file, rows of the wrong type and a folder at the path stay
 * where they are. The last test drives the renaming helper directly.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>

#include "engine/platform/keep_aside.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "test_support.h"

namespace engine {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The standard fixes the output of mt19937 for a given seed, so a failing case fails again with
// the same bytes.
std::string Garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& b : bytes) b = static_cast<char>(random() & 0xff);
    return bytes;
}

// A real settings database, checkpointed and closed, large enough to span many pages.
std::string RealDatabase(const std::filesystem::path& file) {
    {
        // The inner scope closes the store before the file is read; while it is open, rows may
        // still sit in the write-ahead log and be absent from these bytes.
        auto p = PrefsStore::Open(file);
        // 300 values of 200 bytes make at least 60000 bytes, about 15 pages of 4096, so the cases
        // that cut or overwrite the file hit pages in use.
        for (int i = 0; i < 300; ++i)
            p->SetString("key_" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    return ReadBytes(file);
}

// ASSERT_EQ needs a void function and leaves only this one: after a failure the caller carries on,
// with the test already marked as failed.
void Exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct DamageCase {
    const char* name;
    // Gets a path in an empty folder and must create the file there; a -wal file may be left
    // beside it. The test compares the returned bytes with the file that was kept.
    std::function<std::string(const std::filesystem::path& file)> damage;  // returns the bytes left
};

const DamageCase kDamageCases[] = {
    {"garbage bytes",
     [](const std::filesystem::path& file) {
         WriteBytes(file, Garbage(8192, 1));
         // A log next to the damaged file lets the test check that both move together.
         WriteBytes(file.string() + "-wal", Garbage(1000, 2));
         return ReadBytes(file);
     }},
    {"shorter than a header",
     [](const std::filesystem::path& file) {
         // 14 bytes, where an SQLite header takes 100.
         WriteBytes(file, "not a database");
         return ReadBytes(file);
     }},
    {"truncated real database",
     [](const std::filesystem::path& file) {
         std::string bytes = RealDatabase(file);
         // The first half keeps a valid header, but pages that the rest of the tree refers to are
         // gone.
         bytes.resize(bytes.size() / 2);
         WriteBytes(file, bytes);
         return bytes;
     }},
    {"real database with a page overwritten",
     [](const std::filesystem::path& file) {
         std::string bytes = RealDatabase(file);
         const std::string noise = Garbage(4096, 3);
         // Replaces bytes 8192 to 12287, the third page at a page size of 4096. The header on the
         // first page is untouched, so the file still looks like a database.
         bytes.replace(2 * 4096, 4096, noise);
         WriteBytes(file, bytes);
         return bytes;
     }},
    {"another program's database",
     [](const std::filesystem::path& file) {
         // SQLite itself finds nothing wrong with this file; only its contents show that it does
         // not belong to the store.
         Exec(
             file,
             "CREATE TABLE scores (who TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
         return ReadBytes(file);
     }},
    {"settings table of another shape",
     [](const std::filesystem::path& file) {
         Exec(file, "CREATE TABLE prefs (key TEXT, value TEXT); PRAGMA user_version = 1;");
         return ReadBytes(file);
     }},
    {"keys out of order, which only the full integrity check sees",
     [](const std::filesystem::path& file) {
         {
             auto p = PrefsStore::Open(file);
             p->SetInt("coins", 500);
             p->SetInt("level", 3);
         }
         std::string bytes = ReadBytes(file);
         // Both keys are five bytes long, so the swap changes no length or offset: the cells stay
         // well formed and just their order is wrong.
         const auto a = bytes.rfind("coins"), b = bytes.rfind("level");
         std::swap_ranges(bytes.begin() + static_cast<long>(a), bytes.begin() + static_cast<long>(a) + 5,
                          bytes.begin() + static_cast<long>(b));
         WriteBytes(file, bytes);
         return bytes;
     }},
    {"newer schema version",
     [](const std::filesystem::path& file) {
         // The returned bytes are dropped because the next statement changes the file; the ones to
         // compare are read after it.
         RealDatabase(file);
         Exec(file, "PRAGMA user_version = 7;");
         return ReadBytes(file);
     }},
};

TEST(PrefsRecovery, DamagedFileIsKeptAsideAndAFreshOneWorks) {
    for (const auto& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "prefs.db";
        const std::string damaged = c.damage(file);
        // Must be looked up before Open, which moves the log away.
        const bool hadWal = std::filesystem::exists(file.string() + "-wal");
        const std::string walBytes = hadWal ? ReadBytes(file.string() + "-wal") : "";

        log::Capture capture(log::Level::Info);
        auto p = PrefsStore::Open(file);
        const auto kept = p->DamagedFileKeptAt();
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.parent_path(), dir.Path());
        // rfind with position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(kept.filename().string().rfind("prefs.db.damaged-", 0), 0u) << kept;

        const auto errors = capture.Lines(log::Level::Error);
        ASSERT_EQ(errors.size(), 1u);
        // The total equals the number of errors, so no line of another level was logged.
        EXPECT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(errors[0].text.find(file.string()), std::string::npos) << errors[0].text;
        EXPECT_NE(errors[0].text.find(kept.string()), std::string::npos) << errors[0].text;

        EXPECT_EQ(ReadBytes(kept), damaged) << "the damaged file must be kept byte for byte";
        if (hadWal) {
            EXPECT_EQ(ReadBytes(kept.string() + "-wal"), walBytes);
        }

        ASSERT_TRUE(p->IsPersistent());
        EXPECT_TRUE(p->Entries().empty());
        p->SetInt("fresh", 1);
        // The store is closed first so that the value below has to come from the file.
        p.reset();
        auto reopened = PrefsStore::Open(file);
        EXPECT_EQ(reopened->GetInt("fresh"), 1);
        EXPECT_TRUE(reopened->DamagedFileKeptAt().empty());
        EXPECT_EQ(capture.Lines().size(), 1u) << "the fresh database reopens quietly";
    }
}

TEST(PrefsRecovery, EmptyFileIsAFreshDatabaseNotDamage) {
    TempDir dir;
    // To SQLite a file of zero bytes is a valid, empty database.
    WriteBytes(dir / "prefs.db", "");
    log::Capture capture;
    auto p = PrefsStore::Open(dir / "prefs.db");
    EXPECT_TRUE(p->IsPersistent());
    EXPECT_TRUE(p->DamagedFileKeptAt().empty());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(PrefsRecovery, MalformedRowsAreIgnoredWithOneWarning) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    {
        auto p = PrefsStore::Open(file);
        p->SetInt("good", 1);
        p->SetInt("bad_int", 2);
        p->SetString("bad_string", "s");
    }
    // Plain SQL puts in values that do not match the type each key was set with. Two rows go bad,
    // yet a single warning must cover both.
    Exec(file,
         "UPDATE prefs SET value = 'text' WHERE key = 'bad_int';"
         "UPDATE prefs SET value = 3 WHERE key = 'bad_string';");
    log::Capture capture;
    auto p = PrefsStore::Open(file);
    EXPECT_EQ(capture.Count(log::Level::Warn), 1u);
    EXPECT_EQ(capture.Count(log::Level::Error), 0u);
    EXPECT_EQ(p->GetInt("good"), 1);
    // A bad row counts as missing instead of being converted or making the whole file damaged.
    EXPECT_FALSE(p->HasKey("bad_int"));
    p->SetInt("bad_int", 5);  // a new write replaces the bad row
    p.reset();
    EXPECT_EQ(PrefsStore::Open(file)->GetInt("bad_int"), 5);
}

TEST(PrefsRecovery, FolderInPlaceOfTheFileIsLeftAlone) {
    TempDir dir;
    std::filesystem::create_directory(dir / "prefs.db");
    log::Capture capture;
    auto p = PrefsStore::Open(dir / "prefs.db");
    EXPECT_EQ(capture.Count(log::Level::Error), 1u);
    EXPECT_FALSE(p->IsPersistent());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "prefs.db"));
    // Without a file behind it the store still takes and returns values for the run.
    p->SetInt("k", 1);
    EXPECT_EQ(p->GetInt("k"), 1);
}

// "-wal" is on the list but never created here: a companion that does not exist must not be
// reported as an error.
TEST(KeepAside, TakenNamesGetACounterAndCompanionsMoveAlong) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    std::vector<std::filesystem::path> kept;
    for (int round = 0; round < 3; ++round) {
        WriteBytes(file, "db " + std::to_string(round));
        WriteBytes(file.string() + "-shm", "shm " + std::to_string(round));
        std::error_code ec;
        kept.push_back(detail::KeepAside(file, {"-wal", "-shm"}, ec));
        ASSERT_FALSE(ec) << ec.message();
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-shm"));
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    }
    for (int round = 0; round < 3; ++round) {
        // Reading the texts back after all three rounds shows that no later file replaced an
        // earlier one.
        EXPECT_EQ(ReadBytes(kept[round]), "db " + std::to_string(round));
        EXPECT_EQ(ReadBytes(kept[round].string() + "-shm"), "shm " + std::to_string(round));
    }
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_NE(kept[1], kept[2]);
    // Within one second the stamp repeats and the counter tells them apart.
    if (kept[1].string().starts_with(kept[0].string())) {
        // The first file has the bare stamp and the second the same name plus "-2", so counting
        // starts at 2. If the second changed between the rounds, this check is skipped.
        EXPECT_EQ(kept[1].string(), kept[0].string() + "-2");
    }
}

}  // namespace
}  // namespace engine
