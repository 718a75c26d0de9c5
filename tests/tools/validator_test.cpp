// The content validator: a clean fixture passes, and each broken fixture file is reported with
// its file, object and what is wrong. The fixtures follow a small contract of their own.
#include "content_validator.h"

#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"
#include "engine/runtime/type_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace validator_test {

// Holds the lists that are read by mission index. The contract refers to this type and its fields
// by string, so the names given to Field have to match the ones in FixtureContract.
class ValidatorMissions : public engine::Behaviour {
    ENGINE_COMPONENT(ValidatorMissions, engine::Behaviour)
  public:
    std::vector<float> perMission;
    std::vector<std::string> texts;
    std::vector<engine::PrefabRef> levels;
    static void Reflect(engine::TypeBuilder<ValidatorMissions>& t) {
        t.Field("perMission", &ValidatorMissions::perMission)
            .Field("texts", &ValidatorMissions::texts)
            .Field("levels", &ValidatorMissions::levels);
    }
};
// The contract and the fixture files name this type by string, and the validator skips a
// mission-list rule whose type the TypeRegistry does not hold, so the rules in FixtureContract
// depend on this registration.
ENGINE_REGISTER_COMPONENT(ValidatorMissions)

class ValidatorProbe : public engine::Behaviour {
    ENGINE_COMPONENT(ValidatorProbe, engine::Behaviour)
  public:
    // The unresolved_handle case gives this a path that leads nowhere. That fails the load of the
    // whole file, so the problem has an empty object and the loader's message names the place
    // instead.
    engine::Ref<engine::GameObject> other;
    engine::PrefabRef sound;  // any asset kind will do: only its name is checked
    static void Reflect(engine::TypeBuilder<ValidatorProbe>& t) {
        t.Field("other", &ValidatorProbe::other).Field("sound", &ValidatorProbe::sound);
    }
};
ENGINE_REGISTER_COMPONENT(ValidatorProbe)

namespace {

// Holds a complete "clean" folder and, under "broken", a folder per case name with the files to
// lay over it.
const fs::path kFixtures = KESTRUNE_VALIDATOR_FIXTURES;

tools::Contract FixtureContract() {
    tools::Contract c;
    c.buildList = {"Intro", "Play"};
    // Controller must carry a ValidatorProbe; Camera has an empty component list, so it has only
    // to exist and be active.
    c.scenes = {{"Play", {{"Controller", {"ValidatorProbe"}}, {"Camera", {}}}}};
    c.missionCount = 3;
    // perMission must have exactly missionCount entries, 3 here. The third value sets atLeast for
    // texts, so 3 or more will do there; a list of 2 breaks both rules.
    c.missionArrays = {{"ValidatorMissions", "perMission"}, {"ValidatorMissions", "texts", true}};
    c.levelListScene = "Play";
    c.levelListType = "ValidatorMissions";
    c.levelListField = "levels";
    // Two rules for mission index 1. Their strings are the root's name, a direct child and an
    // object anywhere in the tree. An empty string turns that part off, so the first rule checks
    // name and child and the second just the descendant.
    c.missionLevels = {{1, "Level_2", "script_obj", ""}, {1, "", "", "Escape Path"}};
    c.levelMinChildren = 3;
    c.levelPeopleChild = "Characters";
    // An asset called beep is looked for at audio/beep.json: folder, name, then extension.
    c.assetLocations = {{"audio", ".json"}};
    return c;
}

// The clean fixture with one case's files laid over it, in a fresh folder of this process's own
// (another run of the suite may be at the same case).
fs::path ContentWith(const std::string& brokenCase) {
    // An empty case name becomes "clean". Process 812 working on not_json gets
    // validator_not_json_812 in the test temp folder.
    const fs::path dir = fs::path(::testing::TempDir()) /
                         ("validator_" + (brokenCase.empty() ? "clean" : brokenCase) + "_" +
                          std::to_string(::getpid()));
    // Process ids are reused, so an interrupted run may have left a folder of this name; copying
    // over it would mix stale files into the case.
    fs::remove_all(dir);
    fs::copy(kFixtures / "clean", dir, fs::copy_options::recursive);
    // A case can add or replace files but not take one away. overwrite_existing is needed because
    // a broken file may bear the name of a clean one, and the copy would otherwise throw.
    if (!brokenCase.empty())
        fs::copy(kFixtures / "broken" / brokenCase, dir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return dir;
}

std::string Listing(const tools::Report& report) {
    std::string out;
    for (const tools::Problem& p : report.problems) out += "  " + p.Text() + "\n";
    return out;
}

TEST(ContentValidator, CleanContentHasNoProblems) {
    const fs::path content = ContentWith("");
    const tools::Report report = tools::ValidateContent(content, FixtureContract());
    // The report holds its own text, so the folder can go before the expectations run, and a
    // failed one leaves nothing behind.
    fs::remove_all(content);
    EXPECT_TRUE(report.Clean()) << Listing(report);
    // The sum is 8. A file skipped without a problem would still leave the report clean, so the
    // count is what shows that the files were really opened.
    EXPECT_EQ(report.filesChecked,
              2 + 1 + 3 + 1 + 1);  // build list, two scenes, three levels, one prefab, one sound
}

TEST(ContentValidator, EachBrokenFileIsReportedWithItsFileAndObject) {
    // file and object must match exactly, while fragment need only occur somewhere in the message.
    struct Expected {
        std::string file, object, fragment;
    };
    struct Case {
        std::string name;
        std::vector<Expected> problems;  // all of them, in any order
    };
    // Where loading a file throws, object is empty and the object's path is inside the message;
    // checks made on a loaded tree give the path as object.
    const std::vector<Case> cases = {
        {"unknown_component",
         {{"scenes/play.json", "",
           "object 'World/Camera': unknown component type \"NoSuchThing\""}}},
        {"unknown_field",
         {{"levels/level_a.json", "", "object 'Level_1': ValidatorProbe: unknown field 'colour'"}}},
        {"unresolved_handle",  // the template and the scene that places it
         {{"prefabs/crate.json", "",
           "object 'Crate': ValidatorProbe: field 'other': no object at path \"./Handle\""},
          {"scenes/play.json", "",
           "object 'World/Crate': ValidatorProbe: field 'other': no object at path \"./Handle\""}}},
        {"not_json", {{"levels/level_c.json", "", "not valid JSON"}}},
        {"unknown_asset",
         {{"scenes/play.json", "Controller",
           "ValidatorProbe: field 'sound': no asset named \"no_such_sound\""}}},
        {"short_mission_lists",
         {{"scenes/play.json", "Controller",
           "field 'perMission' has 2 entries; it is read by mission index and needs 3"},
          {"scenes/play.json", "Controller",
           "field 'texts' has 2 entries; it is read by mission index and needs at least 3"}}},
        {"missing_level_entry",
         {{"scenes/play.json", "Controller", "ValidatorMissions.levels[1] names no level template"},
          {"scenes/play.json", "Controller", "field 'levels': no asset named \"level_x\""}}},
        {"missing_contract_name",
         {{"scenes/play.json", "", "the scene needs an object named \"Camera\""}}},
        {"controller_inactive_without_probe",
         {{"scenes/play.json", "Controller", "is inactive when the scene loads"},
          {"scenes/play.json", "Controller", "needs a ValidatorProbe component"}}},
        {"scene_calls_itself_otherwise",
         {{"scenes/play.json", "",
           "the scene calls itself \"Playing\" but the build list names it \"Play\""}}},
        {"build_list_order",
         {{"scenes/build_list.json", "", "build index 0 must be the scene \"Intro\", not \"Play\""},
          {"scenes/build_list.json", "",
           "build index 1 must be the scene \"Play\", not \"Intro\""}}},
        {"level_skeleton",
         {{"levels/level_c.json", "Level_3", "as its first 3 children; it has 2"},
          {"levels/level_c.json", "Level_3", "a level needs a child named \"Characters\""}}},
        {"mission_level",
         {{"levels/level_b.json", "Level_B",
           "the level of mission index 1 (ValidatorMissions.levels[1] in scenes/play.json) must be "
           "named \"Level_2\""},
          {"levels/level_b.json", "Level_B", "needs a child named \"script_obj\""},
          {"levels/level_b.json", "Level_B/Paths/Escape Path",
           "is inactive, so a find by name misses it"}}},
        {"asset_readers",  // each kind of content file read as the game reads it
         {{"audio/beep.json", "", "field 'start'"},
          {"anim/clips/wave.json", "", "transform keys are [x, y, z]"},
          {"anim/walker.json", "", "non-empty \"states\""},
          {"input/bindings.json", "", "a mouse button is 0 to 4"}}},
        {"numbers_out_of_range", {{"levels/level_c.json", "", "object 'Level_3': field 'scale': the number 1e400 is out of range"}}},
        {"duplicate_template",
         {{"levels/level_a.json", "",
           "another template has the name \"level_a\" (prefabs/old/level_a.json)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path content = ContentWith(c.name);
        const tools::Report report = tools::ValidateContent(content, FixtureContract());
        fs::remove_all(content);
        // The count catches problems that were not expected, and the loop below catches missing
        // ones. Both use EXPECT, so a failing case does not stop the ones after it.
        EXPECT_EQ(report.problems.size(), c.problems.size()) << Listing(report);
        for (const Expected& e : c.problems) {
            const bool found = std::any_of(
                report.problems.begin(), report.problems.end(), [&](const tools::Problem& p) {
                    return p.file == e.file && p.object == e.object &&
                           p.message.find(e.fragment) != std::string::npos;
                });
            EXPECT_TRUE(found) << "expected " << e.file << " '" << e.object << "': " << e.fragment
                               << "\n"
                               << Listing(report);
        }
    }
}

TEST(ContentValidator, AFolderWithoutContentIsOneProblem) {
    // The path goes straight to the validator without a copy, as the folder must not exist. Run
    // gives up at its first check, before an engine is started.
    const tools::Report report =
        tools::ValidateContent(kFixtures / "no_such_folder", FixtureContract());
    // ASSERT, since the next line reads the first problem and an empty list would be read out of
    // bounds.
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].message.find("not a content folder"), std::string::npos);
}

// The game's tables name real fields: a misspelt rule would pass every scene unchecked.
TEST(ContentValidator, GameContractNamesReflectedFieldsOfBuiltTypes) {
    const tools::Contract& game = tools::Contract::Game();
    const auto& registry = engine::TypeRegistry::Instance();
    for (const tools::MissionArrayRule& rule : game.missionArrays) {
        const engine::TypeInfo* type = registry.Find(rule.type);
        if (!type) continue;  // not built yet
        EXPECT_NE(type->FindField(rule.field), nullptr) << rule.type << "." << rule.field;
    }
    const engine::TypeInfo* levelList = registry.Find(game.levelListType);
    // Unlike the array rules above, the level list's type may not be absent: without it the
    // validator returns early and the levels by mission index go unchecked.
    ASSERT_NE(levelList, nullptr);
    EXPECT_NE(levelList->FindField(game.levelListField), nullptr);
    // Pins the sizes of the game's tables, so a dropped scene or a changed mission count has to be
    // acknowledged here too.
    EXPECT_EQ(game.buildList.size(), 4u);
    EXPECT_EQ(game.missionCount, 37);
}

}  // namespace
}  // namespace validator_test
