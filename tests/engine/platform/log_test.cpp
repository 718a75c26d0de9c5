/*
 * Checks which log lines are formatted, captured and shown on stderr, and which level the program
 * starts with. A line is formatted if either stderr or a live capture wants it, and a type whose
 * formatter counts its calls makes that visible. The level is shared by the whole process, so
 * tests that change it hold a LevelGuard. The start level is checked in a child process, which
 * runs this same program with the variable set.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/log.h"
#include "test_support.h"

namespace engine {

namespace {
// Goes up by one each time a Counted is formatted. The test that reads it sets it to 0 first.
int formatCount = 0;
struct Counted {};
}  // namespace

}  // namespace engine

// A specialisation of fmt's template cannot be declared inside engine, so that namespace is closed
// around it. It must come before the first log call that formats a Counted.
template <>
struct fmt::formatter<engine::Counted> {
    // Consumes nothing, so only a plain "{}" works for this type.
    constexpr auto parse(fmt::format_parse_context& ctx) { return ctx.begin(); }
    auto format(const engine::Counted&, fmt::format_context& ctx) const {
        ++engine::formatCount;
        return fmt::format_to(ctx.out(), "counted");
    }
};

namespace engine {
namespace {

using log::Level;

// Puts the level back at the end of the scope, also when a failed ASSERT leaves the test early.
class LevelGuard {
  public:
    LevelGuard() : old_(log::GetLevel()) {}
    ~LevelGuard() { log::SetLevel(old_); }

  private:
    Level old_;
};

TEST(Log, CaptureRecordsLevelAndTextOfEveryLine) {
    LevelGuard guard;
    // Even at this level the capture must get the debug line, since a capture made without a level
    // takes every line.
    log::SetLevel(Level::Error);
    log::Capture capture;
    LogDebug("debug {}", 1);
    LogInfo("info {}", "two");
    LogWarn("warn {:.1f}", 3.0);
    LogError("error naming {}", "prefs.db");
    log::Error("plain");
    const std::vector<std::pair<Level, std::string>> expected = {
        {Level::Debug, "debug 1"},
        {Level::Info, "info two"},
        {Level::Warn, "warn 3.0"},
        {Level::Error, "error naming prefs.db"},
        {Level::Error, "plain"}};
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, expected[i].first);
        EXPECT_EQ(lines[i].text, expected[i].second);
    }
    EXPECT_EQ(capture.Count(Level::Error), 2u);
}

TEST(Log, CapturesNestAndStopWhenDestroyed) {
    log::Capture outer;
    {
        log::Capture inner(Level::Warn);
        LogInfo("both see {}", "this");
        LogWarn("and this");
        EXPECT_EQ(inner.Lines().size(), 1u);
    }
    LogInfo("outer only");
    // The outer capture gets both lines from the block and the one after it, while the inner one
    // took only the warning.
    EXPECT_EQ(outer.Lines().size(), 3u);
}

TEST(Log, DisabledLinesAreNotFormatted) {
    LevelGuard guard;
    log::SetLevel(Level::Info);
    formatCount = 0;
    // With the level at Info and no capture alive, nobody wants this line.
    LogDebug("{}", Counted{});
    EXPECT_EQ(formatCount, 0);
    {
        log::Capture capture(Level::Warn);
        LogInfo("{}", Counted{});
        EXPECT_EQ(formatCount, 1);  // info still goes to stderr
        log::SetLevel(Level::Error);
        // Stderr now wants only errors and the capture only warnings and above, so the count stays
        // at 1.
        LogInfo("{}", Counted{});
        EXPECT_EQ(formatCount, 1);
        LogWarn("{}", Counted{});
        EXPECT_EQ(formatCount, 2);  // the capture wants warnings
    }
    // The level is still Error, so this capture is the only reason the debug line is formatted.
    log::Capture debug;
    LogDebug("{}", Counted{});
    EXPECT_EQ(formatCount, 3);
}

TEST(Log, StderrShowsLinesAtOrAboveTheLevel) {
    LevelGuard guard;
    log::SetLevel(Level::Warn);
    testing::internal::CaptureStderr();
    LogInfo("hidden info");
    // Braces inside an argument must come out as they are and not be read as a placeholder.
    LogWarn("shown warning {}", "{not a format}");
    log::SetLevel(Level::Off);
    LogError("hidden error");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("hidden"), std::string::npos) << err;
    EXPECT_NE(err.find("shown warning {not a format}"), std::string::npos) << err;
}

// Runs this test program again with VARIABLE set; see the start-level probe in test_main.cpp.
std::string StartLevelWith(const char* value, const char* variable = "TESTBED_LOG") {
    // fds[0] is the end to read from and fds[1] the end to write to. The child's stdout is joined
    // to the latter, so what it prints becomes the result.
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        // Set after the fork, so the environment of the test process itself does not change.
        setenv(variable, value, 1);
        // On Linux this path leads to the running program. The name after it is only what the
        // child sees as its argv[0].
        execl("/proc/self/exe", "test_platform", "--print-start-log-level",
              static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves without running the exit handlers or flushing
        // the buffers copied from the parent.
        _exit(127);
    }
    // While the parent holds this end open, read never reports the end of the data and the loop
    // below would hang.
    close(fds[1]);
    std::string out;
    char buffer[64];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    // Waits only after all output is read, because a child blocked on a full pipe would never
    // exit.
    waitpid(pid, nullptr, 0);
    return out;
}

// Case does not matter in the value, and an unknown or empty one falls back to info.
TEST(Log, EnvironmentSetsTheStartLevel) {
    EXPECT_EQ(StartLevelWith("debug"), "debug");
    EXPECT_EQ(StartLevelWith("ERROR"), "error");
    EXPECT_EQ(StartLevelWith("off"), "off");
    EXPECT_EQ(StartLevelWith("loud"), "info");  // with a warning on stderr
    EXPECT_EQ(StartLevelWith(""), "info");
    EXPECT_EQ(StartLevelWith("debug", "OTHERGAME_LOG"), "info");  // another product's variable
}

}  // namespace
}  // namespace engine
