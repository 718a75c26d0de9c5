// The validator on the mission records: the game's own content with one record spoiled at a
// time, each spoiling reported against the record and the field.
#include "content_validator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Copies the game's whole content to a temporary folder, spoils one field of the first mission
// record and expects the validator to name that record and field. Each table row gives the edit
// and the wanted message. ContentWithRecord applies the edit, ValidateContent checks the copy, and
// RecordProblems keeps the lines about mission records. The last test runs the same check on the
// untouched content, which shows that the problems found in the table come from the edits.
const fs::path kContent = KESTRUNE_CONTENT_DIR;
// Serves both as the file to edit inside the copy and as the prefix the validator puts before each
// of its problems.
constexpr const char* kRecord = "missions/mission_01.json";

// A copy of the game's content whose first record `edit` has changed, in a folder of this
// process's own (another run of the suite may be at the same case).
fs::path ContentWithRecord(const std::string& name, const std::function<void(json&)>& edit) {
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("records_" + name + "_" + std::to_string(::getpid()));
    // Copying over existing files is an error without an overwrite option, so a leftover folder of
    // the same name has to go first.
    fs::remove_all(dir);
    // The whole tree is needed, since the record is checked against the level and scene files too.
    fs::copy(kContent, dir, fs::copy_options::recursive);
    json record = json::parse(std::ifstream(dir / kRecord));
    edit(record);
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the validator reads it.
    std::ofstream(dir / kRecord) << record.dump(2);
    return dir;
}

// Searching backwards from position 0 can match only at the very start, which makes this a prefix
// test. Problems in other folders are dropped, and a sound set of records gives an empty string.
std::string RecordProblems(const tools::Report& report) {
    std::string out;
    for (const tools::Problem& p : report.problems)
        if (p.file.rfind("missions/", 0) == 0) out += p.Text() + "\n";
    return out;
}

struct SpoiltRecord {
    // Also becomes part of the temporary folder's name, so it should stay free of slashes.
    const char* name;
    std::function<void(json&)> edit;
    const char* problem;
};

// Lets gtest print a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const SpoiltRecord& c) {
    return os << c.name;
}

class RecordRules : public ::testing::TestWithParam<SpoiltRecord> {};

TEST_P(RecordRules, TheSpoilingIsReportedOnTheRecord) {
    const SpoiltRecord& c = GetParam();
    const fs::path content = ContentWithRecord(c.name, c.edit);
    const tools::Report report = tools::ValidateContent(content);
    fs::remove_all(content);
    const std::string problems = RecordProblems(report);
    // A substring search, so a row may give just the start of a message, and further problems
    // caused by the same edit do not fail the case.
    EXPECT_NE(problems.find(std::string(kRecord) + ": " + c.problem), std::string::npos)
        << "wanted: " << c.problem << "\nfound:\n"
        << problems;
}

json Step(const char* text) {
    return json::parse(text);
}

// The positions in the expected messages depend on the shipped record. Its Level1 block holds one
// step, so an appended step is reported as [1], and bullet_arrival holds two, so an appended one
// is [2]. Adding steps to that record means changing these rows.
INSTANTIATE_TEST_SUITE_P(
    OneAtATime, RecordRules,
    ::testing::Values(
        SpoiltRecord{"missing_field", [](json& r) { r.erase("targets"); }, "targets: missing"},
        SpoiltRecord{"mistyped_field", [](json& r) { r["targets"] = "one"; },
                     "targets: expected a whole number"},
        SpoiltRecord{"empty_text", [](json& r) { r["briefing"]["details"] = ""; },
                     "briefing.details: is empty"},
        SpoiltRecord{"unknown_field", [](json& r) { r["target"] = 1; }, "target: unknown field"},
        SpoiltRecord{"wrong_count", [](json& r) { r["targets"] = 2; },
                     "targets: is 2 but levels/level_01.json has 1 targets"},
        SpoiltRecord{
            "unknown_step",
            [](json& r) { r["miss_reaction"]["Level1"].push_back(Step(R"({"op": "dance"})")); },
            "miss_reaction.Level1[1]: unknown step \"dance\""},
        SpoiltRecord{"path_out_of_the_level",
                     [](json& r) { r["bullet_arrival"]["steps"][0]["to"] = 5; },
                     "bullet_arrival.steps[0]: children 1 to 5 of \"Paths Run\": "
                     "levels/level_01.json has 2"},
        SpoiltRecord{"person_out_of_the_level",
                     [](json& r) { r["miss_reaction"]["Level1"][0]["from"] = 4; },
                     "miss_reaction.Level1[0]: children 4 to 0 of \"Characters\""},
        SpoiltRecord{"method_the_script_lacks",
                     [](json& r) {
                         // The operation itself is a known one, so the complaint is about the
                         // method name and not about an unknown step.
                         r["miss_reaction"]["Level1"].push_back(
                             Step(R"({"op": "invoke", "method": "Level99", "delay": 1})"));
                     },
                     "miss_reaction.Level1[1]: \"Level99\" is not a method of LevelAIScript"},
        SpoiltRecord{"block_without_a_method",
                     [](json& r) { r["miss_reaction"]["Level31"] = json::array(); },
                     "miss_reaction.Level31: LevelAIScript has no method Level31"},
        SpoiltRecord{
            "hook_in_the_bullet_steps",
            [](json& r) {
                // A step can be known and still be refused for where it stands: this one is
                // accepted in the level reaction but not among the bullet's steps.
                r["bullet_arrival"]["steps"].push_back(Step(R"({"op": "hide_fire_button"})"));
            },
            "bullet_arrival.steps[2]: \"hide_fire_button\" runs only in the level reaction"},
        SpoiltRecord{"object_not_there",
                     [](json& r) {
                         r["miss_reaction"]["Level1"].push_back(
                             Step(R"({"op": "set_active", "object": "Nobody", "active": false})"));
                     },
                     "miss_reaction.Level1[1]: no object \"Nobody\""},
        SpoiltRecord{"arrival_missing", [](json& r) { r["bullet_arrival"] = nullptr; },
                     "bullet_arrival: is null, but bullet_follow_action calls DoThis1"},
        SpoiltRecord{"unknown_condition",
                     [](json& r) { r["miss_reaction"]["Level1"][0]["when"] = "raining"; },
                     "miss_reaction.Level1[0]: unknown condition \"raining\""},
        SpoiltRecord{"unknown_freeze", [](json& r) { r["freeze"] = "ice"; },
                     "freeze: unknown freeze kind \"ice\""},
        SpoiltRecord{"other_level_than_the_scene", [](json& r) { r["level"] = "level_02"; },
                     "level: is \"level_02\" but scenes/my_levels.json gives mission index 0 "
                     "\"level_01\""}));

TEST(RecordRulesOnGameContent, EveryRecordOfTheGameIsSound) {
    const tools::Report report = tools::ValidateContent(kContent);
    EXPECT_EQ(RecordProblems(report), "");
}

}  // namespace
