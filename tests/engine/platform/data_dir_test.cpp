/*
 * Checks which folder is chosen for data, that it is created, and what the error says when it
 * cannot be. The table test gives each case a temporary folder of its own, places the case's paths
 * under it, sets three environment variables for the case and compares the resolved path. The
 * other tests cover a relative path and paths blocked by a file.
 */
#include <gtest/gtest.h>

#include "engine/platform/data_dir.h"
#include "test_support.h"

namespace engine {
namespace {

using test::ScopedEnv;
using test::TempDir;

// A missing value means the setting is not given, which differs from one given as an empty string.
// A leading '@' keeps the path relative.
struct DirCase {
    const char* name;
    std::optional<std::string> commandLine, dataDir, xdg, home;  // relative to the temp folder
    std::string expected;
};

const DirCase kDirCases[] = {
    {"command line first", "cli", "env", "xdg", "home", "cli"},
    {"then TESTBED_DATA_DIR", {}, "env/nested/deeper", "xdg", "home", "env/nested/deeper"},
    {"empty TESTBED_DATA_DIR is unset", {}, "", "xdg", "home", "xdg/testbed"},
    {"then XDG_DATA_HOME", {}, {}, "xdg", "home", "xdg/testbed"},
    {"relative XDG_DATA_HOME is ignored", {}, {}, "@relative", "home", "home/.local/share/testbed"},
    {"then the home folder", {}, {}, {}, "home", "home/.local/share/testbed"},
};

// Turns "xdg" into an absolute path in the temp folder and "@relative" into plain "relative".
std::optional<std::string> Under(const TempDir& dir, const std::optional<std::string>& value) {
    // Missing and empty values pass through unchanged. Joining an empty one to the folder would
    // make it a real path, and the case for empty settings would be lost.
    if (!value || value->empty()) return value;
    if ((*value)[0] == '@') return value->substr(1);
    return (dir / *value).string();
}

TEST(DataDirectory, ResolutionOrder) {
    for (const auto& c : kDirCases) {
        SCOPED_TRACE(c.name);
        // New for each case, so a folder made by an earlier case cannot satisfy the check that it
        // exists.
        TempDir dir;
        ScopedEnv dataDir("TESTBED_DATA_DIR", Under(dir, c.dataDir));
        ScopedEnv xdg("XDG_DATA_HOME", Under(dir, c.xdg));
        ScopedEnv home("HOME", Under(dir, c.home));
        const auto resolved = ResolveDataDirectory(Under(dir, c.commandLine));
        EXPECT_EQ(resolved, dir / c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(resolved));
    }
}

TEST(DataDirectory, RelativeCommandLineBecomesAbsolute) {
    TempDir dir;
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const auto resolved = ResolveDataDirectory(std::string("data"));
    // The working directory belongs to the whole process, so it is put back before the checks and
    // before the temp folder goes away.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(resolved, dir / "data");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
}

TEST(DataDirectory, FolderThatCannotBeCreatedIsAClearError) {
    TempDir dir;
    // A plain file stands where a parent folder is needed, so creation fails whatever rights the
    // test runs with.
    test::WriteBytes(dir / "a_file", "x");
    const std::string blocked = (dir / "a_file" / "data").string();
    try {
        ResolveDataDirectory(blocked);
        FAIL() << "expected DataDirectoryError";
    } catch (const DataDirectoryError& e) {
        EXPECT_NE(std::string(e.what()).find(blocked), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos) << e.what();
    }
    ScopedEnv dataDir("TESTBED_DATA_DIR", (dir / "a_file").string());
    try {
        // The path now comes from the variable, so the message must name the variable, as it named
        // the option above.
        ResolveDataDirectory(std::nullopt);  // exists, not a folder
        FAIL() << "expected DataDirectoryError";
    } catch (const DataDirectoryError& e) {
        EXPECT_NE(std::string(e.what()).find("$TESTBED_DATA_DIR"), std::string::npos) << e.what();
    }
    // The variable still points at the file, and an empty command line value does not avoid the
    // error.
    EXPECT_THROW(ResolveDataDirectory(std::string()), DataDirectoryError);
}

}  // namespace
}  // namespace engine
