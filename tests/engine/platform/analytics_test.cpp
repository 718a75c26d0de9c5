/*
 * Checks the event log by comparing two views of the same Record calls: the lines in the file and
 * the list from Events(). The file grows across runs, while the list belongs to one log object and
 * goes on growing when the file fails. The last test sends events through the static facade, which
 * passes them to whichever log is current. That choice is shared state, so the test first resets
 * it to an empty log in memory.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/analytics.h"
#include "engine/platform/log.h"
#include "test_support.h"

namespace engine {
namespace {

using test::ReadBytes;
using test::TempDir;

// A final newline gives no extra empty line, so the size equals the number of records. A last line
// that lacks its newline is still counted.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsLog, OneJsonLinePerEventInOrder) {
    TempDir dir;
    const auto file = dir / AnalyticsLog::kFileName;
    // Taken before the first event, and its partner after the last, so every recorded time must
    // lie between the two.
    const auto before = std::time(nullptr);
    auto log = AnalyticsLog::Open(file);
    ASSERT_TRUE(log->IsWritingFile());
    log->Record("level_start", {{"level_index", 1}});
    log->Record("app_open");
    log->Record("level_end", {{"level_index", 1}, {"result", -2}, {"bullets", 3}});
    // Each line is in the file as soon as Record returns.
    ASSERT_EQ(Lines(ReadBytes(file)).size(), 3u);
    const auto after = std::time(nullptr);

    const auto lines = Lines(ReadBytes(file));
    // Each text stops at the time, whose value is not known beforehand. Comparing raw text also
    // pins the order of the members, which a comparison of parsed JSON would not show.
    std::vector<std::string> rawLines = {
        R"({"name":"level_start","fields":{"level_index":1},"time":)",
        R"({"name":"app_open","fields":{},"time":)",
        R"({"name":"level_end","fields":{"level_index":1,"result":-2,"bullets":3},"time":)",
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // rfind with position 0 can match only at the start of the line, so this is a test for a
        // prefix.
        EXPECT_EQ(lines[i].rfind(rawLines[i], 0), 0u) << lines[i];
        const auto time = nlohmann::json::parse(lines[i]).at("time").get<std::int64_t>();
        EXPECT_GE(time, before);
        EXPECT_LE(time, after);
    }

    const std::vector<AnalyticsEvent> expected = {
        {"level_start", {{"level_index", 1}}},
        {"app_open", {}},
        {"level_end", {{"level_index", 1}, {"result", -2}, {"bullets", 3}}},
    };
    EXPECT_EQ(log->Events(), expected);
}

TEST(AnalyticsLog, AppendsAcrossRunsAndIsolatesACutLine) {
    TempDir dir;
    const auto file = dir / AnalyticsLog::kFileName;
    // The log is a temporary that is destroyed at the end of this statement, which ends the first
    // run.
    AnalyticsLog::Open(file)->Record("first");
    // Writes the old bytes back with half a record and no newline after them, as a run that was
    // cut off would leave the file.
    test::WriteBytes(file, ReadBytes(file) + R"({"name":"cut sho)");
    auto log = AnalyticsLog::Open(file);
    log->Record("second", {{"n", 2}});
    EXPECT_EQ(log->Events().size(), 1u) << "the in-memory record is this run's";

    const auto lines = Lines(ReadBytes(file));
    // Three lines mean that "second" was not glued to the cut text. Only the cut line is lost to a
    // reader.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "first");
    EXPECT_FALSE(nlohmann::json::accept(lines[1]));
    EXPECT_EQ(nlohmann::json::parse(lines[2])["fields"]["n"], 2);
}

TEST(AnalyticsLog, BytesThatAreNotUtf8AreReplacedNotThrown) {
    TempDir dir;
    auto log = AnalyticsLog::Open(dir / AnalyticsLog::kFileName);
    // The bytes 0xff and 0xfe never occur in UTF-8, and the JSON library's dump throws on such
    // text by default. The file must still get valid JSON, while the list in memory keeps the
    // bytes as given.
    EXPECT_NO_THROW(log->Record("bad\xff name", {{"f\xfe", 1}}));
    EXPECT_TRUE(nlohmann::json::accept(ReadBytes(dir / AnalyticsLog::kFileName)));
    EXPECT_EQ(log->Events()[0].name, "bad\xff name");
}

TEST(AnalyticsLog, FileFailuresAreLoggedOnceAndRecordingGoesOn) {
    struct FailCase {
        const char* name;
        std::filesystem::path file;
    };
    TempDir dir;
    // The two cases fail at different points. On Linux /dev/full can be opened but refuses each
    // write for lack of space, while the second path lies in a folder that does not exist, so
    // opening it fails.
    const FailCase cases[] = {
        {"disk full on write", "/dev/full"},
        {"cannot open", dir / "missing" / AnalyticsLog::kFileName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts before Open, so that an error from opening is captured as well as one from
        // writing.
        log::Capture capture;
        auto log = AnalyticsLog::Open(c.file);
        log->Record("a", {{"x", 1}});
        log->Record("b");
        log->Record("c");
        const auto errors = capture.Lines(log::Level::Error);
        // Three records go to a broken file, yet only one error may appear, and it must name the
        // file.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find(c.file.string()), std::string::npos) << errors[0].text;
        EXPECT_FALSE(log->IsWritingFile());
        ASSERT_EQ(log->Events().size(), 3u);
        EXPECT_EQ(log->Events()[2].name, "c");
    }
}

TEST(Analytics, FacadeSendsToTheCurrentLog) {
    AnalyticsLog::ResetToInMemory();
    Analytics::SendEvent("plain");
    Analytics::SendEvent("one", "level_index", 4);
    Analytics::SendEvent("many", {{"a", 1}, {"b", 2}});
    const std::vector<AnalyticsEvent> expected = {
        {"plain", {}}, {"one", {{"level_index", 4}}}, {"many", {{"a", 1}, {"b", 2}}}};
    EXPECT_EQ(AnalyticsLog::Current().Events(), expected);
    // The reset returns the new current log, which must not carry over the three events above.
    EXPECT_TRUE(AnalyticsLog::ResetToInMemory().Events().empty());

    TempDir dir;
    {
        auto file = AnalyticsLog::Open(dir / AnalyticsLog::kFileName);
        // SetCurrent gets a plain pointer and the unique_ptr stays the owner, so the log dies at
        // the end of this block while it is still current.
        AnalyticsLog::SetCurrent(file.get());
        Analytics::SendEvent("to_file");
        EXPECT_EQ(file->Events().size(), 1u);
    }
    EXPECT_EQ(Lines(ReadBytes(dir / AnalyticsLog::kFileName)).size(), 1u);
    Analytics::SendEvent("after");  // the destroyed log is no longer current
    // Only "after" is counted here: the reset emptied this log, and "to_file" went to the file's
    // log, whose file still has one line.
    EXPECT_EQ(AnalyticsLog::Current().Events().size(), 1u);
}

}  // namespace
}  // namespace engine
