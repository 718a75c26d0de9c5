/*
 * Kills a writing process at varying moments and checks that what it had acknowledged is still in
 * the database. Each round forks a child that writes through a PrefsStore and sends each finished
 * index down a pipe; the parent counts these, sends SIGKILL, reaps the child and reopens the same
 * file. The file carries over between rounds, so later rounds also start from a store whose last
 * owner was killed.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "test_support.h"

namespace engine {
namespace {

std::string KeyFor(int i) {
    return "write_" + std::to_string(i);
}

// Writes forever, acknowledging index i on `ackFd` only after every setter for i has returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int ackFd) {
    auto p = PrefsStore::Open(file);
    // The parent accepts only death by SIGKILL, so leaving with 3 here or 4 below fails the round
    // and shows up in its status.
    if (!p->IsPersistent() || !p->DamagedFileKeptAt().empty()) _exit(3);
    // A missing counter reads 0, so the first round starts at index 1.
    for (int i = p->GetInt("counter") + 1;; ++i) {
        // The key before the counter: a round resumes after the counter and must not skip a key.
        p->SetInt(KeyFor(i), i);
        p->SetInt("counter", i);
        if (i % 8 == 0)
            p->Batch([&] {
                p->SetInt("pair_a", i);
                p->SetString("pair_b", std::to_string(i));
            });
        if (i % 50 == 0) p->Checkpoint();
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

// Reads acknowledged indices until `stopAfter` have arrived (then kills the writer) or the pipe
// closes; returns the last one.
int CollectAcks(int fd, pid_t writer, int stopAfter) {
    int last = -1, count = 0;
    bool killed = false;
    std::string buffer;
    char chunk[256];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0) {
        buffer.append(chunk, static_cast<std::size_t>(n));
        // A read may end inside an int; the leftover bytes wait in the buffer for the next one.
        while (buffer.size() >= sizeof(int)) {
            std::memcpy(&last, buffer.data(), sizeof(int));
            buffer.erase(0, sizeof(int));
            // Reading goes on after the kill, so indices still in the pipe count as acknowledged
            // too.
            if (++count == stopAfter && !killed) {
                kill(writer, SIGKILL);
                killed = true;
            }
        }
    }
    if (!killed) kill(writer, SIGKILL);
    return last;
}

TEST(PrefsDurability, EveryAcknowledgedWriteSurvivesSigkill) {
    test::TempDir dir;
    const auto file = dir / "prefs.db";
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> killAfter(5, 400);
    int acknowledged = 0;

    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(fds[0]);
            WriteUntilKilled(file, fds[1]);
        }
        // Without this the parent would hold the pipe open itself and the reads would never reach
        // its end.
        close(fds[1]);
        const int last = CollectAcks(fds[0], writer, killAfter(random));
        close(fds[0]);
        int status = 0;
        waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer exited " << status;
        ASSERT_GT(last, acknowledged) << "the writer made no progress";
        acknowledged = last;

        log::Capture capture;
        auto p = PrefsStore::Open(file);
        ASSERT_TRUE(p->IsPersistent());
        EXPECT_TRUE(p->DamagedFileKeptAt().empty());
        EXPECT_EQ(capture.Count(log::Level::Error) + capture.Count(log::Level::Warn), 0u);
        // May be greater: the writer can die between storing the counter and acknowledging it.
        EXPECT_GE(p->GetInt("counter"), acknowledged);
        int missing = 0;
        for (int i = 1; i <= acknowledged; ++i) missing += p->GetInt(KeyFor(i)) != i;
        EXPECT_EQ(missing, 0);
        // With 21 acknowledged, the last batch that must be there is 21 - 5 = 16; below 8 this
        // gives 0, which a missing key also reads.
        EXPECT_GE(p->GetInt("pair_a"), acknowledged - acknowledged % 8);
        const std::string pairA = p->HasKey("pair_a") ? std::to_string(p->GetInt("pair_a")) : "";
        EXPECT_EQ(pairA, p->GetString("pair_b")) << "a batch was split";
    }
}

}  // namespace
}  // namespace engine
