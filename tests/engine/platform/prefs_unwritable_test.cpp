// Settings files that cannot be written: a read-only file, a read-only folder, a file-size limit.
// Root writes anywhere, so the cases about permissions run in a child that has become an ordinary
// user; the size limit runs in a child so that the limit ends with it.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "engine/platform/prefs.h"
#include "test_support.h"

namespace engine {
namespace {

using test::RunInChild;
using test::TempDir;

constexpr uid_t kNobody = 65534;

// Runs `body` as an ordinary user who owns `dir`; `body` returns what went wrong, or nothing.
std::string AsOrdinaryUser(const TempDir& dir, const std::function<std::string()>& body) {
    if (geteuid() == 0 && chown(dir.Path().c_str(), kNobody, kNobody) != 0) return "chown failed";
    return RunInChild([&]() -> std::string {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return "setuid failed";
        return body();
    });
}

#define CHECK_THAT(cond) \
    if (!(cond)) return std::string("failed: ") + #cond

TEST(PrefsUnwritable, ReadOnlyFileIsSetAsideAndItsSettingsMoveToAFreshOne) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    EXPECT_EQ(AsOrdinaryUser(dir, [&]() -> std::string {
                  PrefsStore::Open(file)->SetInt("coins", 500);
                  chmod(file.c_str(), 0444);
                  {
                      auto p = PrefsStore::Open(file);
                      CHECK_THAT(p->IsPersistent());
                      CHECK_THAT(!p->DamagedFileKeptAt().empty());
                      CHECK_THAT(p->GetInt("coins") == 500);
                      p->SetInt("level_complete", 2);
                  }
                  auto again = PrefsStore::Open(file);
                  CHECK_THAT(again->GetInt("coins") == 500);
                  CHECK_THAT(again->GetInt("level_complete") == 2);
                  return {};
              }),
              "");
}

TEST(PrefsUnwritable, FileReplacedDuringTheRunIsSetAsideWithoutLosingAWrite) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    auto p = PrefsStore::Open(file);
    p->SetInt("coins", 1);
    // Another program moves the file away and puts a copy in its place: writes to the open file
    // would land where no later run looks.
    std::filesystem::rename(file, dir / "elsewhere.db");
    std::filesystem::copy_file(dir / "elsewhere.db", file);
    p->SetInt("coins", 2);
    p->SetInt("gun", 3);
    EXPECT_TRUE(p->IsPersistent());
    EXPECT_FALSE(p->DamagedFileKeptAt().empty());
    p.reset();
    auto again = PrefsStore::Open(file);
    EXPECT_EQ(again->GetInt("coins"), 2);
    EXPECT_EQ(again->GetInt("gun"), 3);

    // Taken away with nothing put back, the file is made again from memory.
    std::filesystem::remove(file);
    again->SetInt("coins", 4);
    again.reset();
    EXPECT_EQ(PrefsStore::Open(file)->GetInt("gun"), 3);
}

TEST(PrefsUnwritable, ReadOnlyFolderStillGivesTheStoredSettings) {
    for (const bool killedMidRun : {false, true}) {
        SCOPED_TRACE(killedMidRun ? "with a log left by a killed run" : "closed cleanly");
        TempDir dir;
        const auto file = dir / "prefs.db";
        EXPECT_EQ(AsOrdinaryUser(dir, [&]() -> std::string {
                      if (killedMidRun) {
                          // A child that commits and dies leaves its -wal and -shm behind.
                          RunInChild([&]() -> std::string {
                              auto p = PrefsStore::Open(file);
                              p->SetInt("coins", 700);
                              _exit(0);
                          });
                          if (!std::filesystem::exists(file.string() + "-wal")) return "no log was left";
                      } else {
                          PrefsStore::Open(file)->SetInt("coins", 700);
                      }
                      chmod(dir.Path().c_str(), 0555);
                      auto p = PrefsStore::Open(file);
                      CHECK_THAT(p->GetInt("coins") == 700);
                      // The files a killed run left can still be written; nothing new can be made.
                      if (killedMidRun) return {};
                      CHECK_THAT(!p->IsPersistent());
                      CHECK_THAT(p->FolderIsReadOnly());
                      p->SetInt("coins", 800);  // kept in memory, nothing written
                      CHECK_THAT(p->GetInt("coins") == 800);
                      chmod(dir.Path().c_str(), 0755);
                      CHECK_THAT(PrefsStore::Open(file)->GetInt("coins") == 700);
                      return {};
                  }),
                  "");
    }
}

TEST(PrefsUnwritable, FileSizeLimitIsAFailedWriteAndNothingAcknowledgedIsLost) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    EXPECT_EQ(RunInChild([&]() -> std::string {
                  auto p = PrefsStore::Open(file);
                  p->SetInt("coins", 1);
                  rlimit limit{};
                  getrlimit(RLIMIT_FSIZE, &limit);
                  const rlimit small{64 * 1024, limit.rlim_max};
                  setrlimit(RLIMIT_FSIZE, &small);
                  // Far past the limit: without SIGXFSZ ignored the process would die here.
                  for (int i = 0; i < 200; ++i) p->SetString("note_" + std::to_string(i), std::string(2000, 'x'));
                  p->SetInt("coins", 2);
                  CHECK_THAT(p->GetInt("coins") == 2);
                  setrlimit(RLIMIT_FSIZE, &limit);
                  p->SetInt("gun", 1);  // the refused values are saved with the next write that succeeds
                  p.reset();
                  auto again = PrefsStore::Open(file);
                  CHECK_THAT(again->GetInt("coins") == 2);
                  CHECK_THAT(again->GetString("note_199").size() == 2000);
                  return {};
              }),
              "");
}

}  // namespace
}  // namespace engine
