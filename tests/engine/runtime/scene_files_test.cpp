// Scene and template files, kits, and scene loads.
#include "fixture.h"

#include "engine/runtime/assets.h"
#include "engine/runtime/content_kit.h"
#include "engine/runtime/scene_loader.h"
#include "engine/runtime/scene_manager.h"

#include <fstream>

using engine::GameObject;
using Strings = std::vector<std::string>;

namespace testing_runtime {
namespace {

// Writes scene, template, level and build list files under the content folder, then checks what
// the engine builds from them or what the thrown ContentError says. Templates and the build list
// are picked up when the engine starts, so tests that need them write the files first and call
// Restart() before loading. Tests of bad content put their texts in a table of cases, which one
// helper loads in turn as the same scene file. The later tests follow a scene change across frames
// and check when a template's file is really read.
struct Case {
    const char* text;
    Strings mentions;  // what the message must name
};

// Adds the shared loop for failing loads to the runtime fixture. The loop goes through
// LoadFileNow, so the error reaches the test directly from the call and no frame has to run.
class SceneFilesTest : public RuntimeTest {
protected:
    // Each text, loaded as a scene file, fails with a message naming what the case says.
    void ExpectEachToFail(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            // The same path is overwritten for each case, which is why the tables can expect
            // "bad.json" whenever the message should name the scene file.
            WriteFile("scenes/bad.json", c.text);
            try {
                engine->scenes().LoadFileNow(content / "scenes/bad.json");
                // Reached only when the load did not throw. ADD_FAILURE records the failure
                // without leaving the function, so the remaining cases still run.
                ADD_FAILURE() << "loaded";
            } catch (const engine::ContentError& e) {
                // The parts are looked for one by one, in any order and position, so a message may
                // be reworded as long as it still names them.
                for (const std::string& m : c.mentions)
                    EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
            }
        }
    }
};

// The position in the list is the build index: "First" is 0 and "Second" is 1, and the load tests
// below use both the names and these numbers.
const char* kBuildList = R"({"scenes": [{"name": "First", "file": "first.json"}, {"name": "Second", "file": "second.json"}]})";

// A kit that makes a labelled pair: a root with a probe pointing at its own "Head" child.
[[maybe_unused]] const engine::ContentKitRegistration kPairKit("probe_pair", [](const nlohmann::json& entry) {
    // Starts from a copy of the entry, so the name and any placing given in the scene carry over
    // to the made object.
    nlohmann::json out = entry;
    // The outer braces make an array of one component and the pairs inside make its object. A
    // missing "params" or "label" falls back to an empty label instead of throwing.
    out["components"] = {{{"type", "Probe"}, {"label", entry.value("params", nlohmann::json::object()).value("label", "")},
                          {"other", "./Head"}}};
    // Assigning replaces any children the entry had. The name must match the "./Head" path above,
    // or the probe's handle has nothing to point at.
    out["children"] = {{{"name", "Head"}}};
    // The parameters have been used up in the label, so the result goes back as a plain object
    // description without them.
    out.erase("params");
    return out;
});

TEST_F(SceneFilesTest, HandlesResolveByPathRelativePathTemplateAndKit) {
    // The template writes its path as plain "Bulb", counted from its own root, so it has to hold
    // under whatever name and parent the scene gives that root.
    WriteFile("prefabs/lamp.json", R"({"name": "Lamp", "components": [{"type": "Probe", "other": "Bulb"}],
        "children": [{"name": "Bulb", "position": [0, 2, 0]}]})");
    WriteFile("scenes/s.json", R"({"name": "S", "objects": [
        {"name": "Street", "children": [
            {"name": "Pole", "prefab": "lamp", "position": [3, 0, 0]},
            {"name": "Guard", "kit": "probe_pair", "params": {"label": "guard"}}]},
        {"name": "Watcher", "components": [{"type": "Probe", "other": "Street/Pole/Bulb", "counter": 3}]}]})");
    Restart();  // templates are listed when the engine starts
    engine->scenes().LoadFileNow(content / "scenes/s.json");
    EXPECT_EQ(engine->activeScene().name(), "S");
    auto* watcher = GameObject::Find("Watcher")->GetComponent<Probe>();
    // A path in the scene file itself starts at the top of the scene, and it can reach into an
    // object that came from a template.
    EXPECT_EQ(watcher->other.Get(), GameObject::Find("Street/Pole/Bulb"));
    EXPECT_EQ(watcher->counter, 3);
    auto* pole = GameObject::Find("Pole")->GetComponent<Probe>();
    EXPECT_EQ(pole->other.Get(), GameObject::Find("Pole/Bulb"));
    // The entry's position (3, 0, 0) moves the template's root and the bulb keeps its local (0, 2,
    // 0), which adds up to (3, 2, 0).
    EXPECT_EQ(GameObject::Find("Pole/Bulb")->transform()->position(), engine::Vector3(3, 2, 0));
    auto* guard = GameObject::Find("Guard")->GetComponent<Probe>();
    EXPECT_EQ(guard->label, "guard");
    EXPECT_EQ(guard->other.Get(), GameObject::Find("Guard/Head"));

    // The same template copied from its asset resolves its paths from its root in the same way.
    GameObject* lamp = engine::Instantiate(engine::PrefabRef("lamp"));
    // Compared with the copy's own child, because the scene's Pole also has a Bulb and a handle to
    // that one would be wrong.
    EXPECT_EQ(lamp->GetComponent<Probe>()->other.Get(), lamp->transform()->GetChild(0)->gameObject());
}

TEST_F(SceneFilesTest, BrokenFilesNameTheFileObjectAndField) {
    // The number cases fail at different stages. 1e400 does not fit a double, so only the file can
    // be named, while 1e39 fits a double but not a float (about 3.4e38 at most) and is reported
    // with its object and field. Layer 99999999999 is too big for 32 bits, and 32 is a small
    // number that must still be refused. The list is not const because two generated texts are
    // added below.
    std::vector<Case> cases = {
        {R"({"objects": [)", {"bad.json", "not valid JSON"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", {"bad.json", "'A'", "Nope"}},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "countr": 1}]}]}]})",
         {"'A/B'", "Probe", "countr"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": "many"}]}]})",
         {"'A'", "counter", "expected an integer"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "A/Missing"}]}]})",
         {"'A'", "other", "A/Missing"}},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", {"'A'", "position"}},
        {R"({"objects": [{"name": "A", "colour": 1}]})", {"'A'", "colour"}},
        {R"({"objects": [{"name": "A", "prefab": "absent"}]})", {"absent"}},
        {R"({"objects": [{"name": "A", "kit": "absent_kit"}]})", {"absent_kit"}},
        {R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})", {"bad.json", "out of range"}},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "position": [0, 1e39, 0]}]}]})",
         {"bad.json", "'A/B'", "'position'", "out of range"}},
        {R"({"objects": [{"name": "A", "layer": 99999999999}]})", {"'A'", "layer"}},
        {R"({"objects": [{"name": "A", "layer": 32}]})", {"'A'", "layer"}},
    };
    // Nesting deep enough to exhaust the stack of a recursive reader stops at a limit instead.
    std::string deepArrays = R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": )";
    // As many brackets close as open, so the text is well formed and depth is the only reason left
    // to refuse it.
    deepArrays += std::string(100000, '[') + std::string(100000, ']') + "}]}]}";
    std::string deepChildren = R"({"objects": [)";
    // The same check through nested objects: 20000 levels of children, again closed in full.
    for (int i = 0; i < 20000; ++i) deepChildren += R"({"children": [)";
    for (int i = 0; i < 20000; ++i) deepChildren += "]}";
    deepChildren += "]}";
    // Case keeps only the pointer, so both strings must be complete before c_str() is taken and
    // must outlive the call to ExpectEachToFail.
    cases.push_back({deepArrays.c_str(), {"bad.json", "nested more than"}});
    cases.push_back({deepChildren.c_str(), {"bad.json", "nested more than"}});
    ExpectEachToFail(cases);
}

TEST_F(SceneFilesTest, BrokenTemplatesNameTheirOwnFileOrTheEntryThatUsesThem) {
    WriteFile("prefabs/lamp.json", R"({"name": "Lamp", "components": [{"type": "Probe"}]})");
    WriteFile("prefabs/overflow.json", R"({"name": "Overflow", "scale": [1, 1e400, 1]})");
    // This template contains itself, so expanding it would never end without a limit on nesting.
    WriteFile("prefabs/mirror.json", R"({"name": "Mirror", "children": [{"name": "Inside", "prefab": "mirror"}]})");
    // The engine starts although two of the templates are unusable, because their faults show only
    // when something uses them.
    Restart();
    // The lamp template is sound, so the first two cases fail on the entry's own fields and name
    // 'Pole'. The overflow case must name the template's file instead, since that is where the bad
    // number stands.
    const std::vector<Case> cases = {
        {R"({"objects": [{"name": "Pole", "prefab": "lamp", "components": {}}]})", {"'Pole'", "components", "list"}},
        {R"({"objects": [{"name": "Pole", "prefab": "lamp", "children": {"name": "x"}}]})", {"'Pole'", "children"}},
        {R"({"objects": [{"name": "Pole", "prefab": "overflow"}]})", {"overflow.json", "out of range"}},
        {R"({"objects": [{"name": "Pole", "prefab": "mirror"}]})", {"nest more than"}},
    };
    ExpectEachToFail(cases);
    // Copied at run time, a broken template is broken content too, named by its file.
    try {
        engine::Instantiate(engine::PrefabRef("overflow"));
        ADD_FAILURE() << "copied";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("overflow.json"), std::string::npos) << e.what();
    }
}

TEST_F(SceneFilesTest, TheBuildListHoldsUniqueNamesAndFilesOfItsOwnFolder) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"scenes": [{"name": "First", "file": "first.json"}, {"name": "First", "file": "second.json"}]})",
         "already used"},
        {R"({"scenes": [{"name": "First", "file": "../../outside.json"}]})", "not a file under"},
    };
    // Both files exist, so the first case can fail only on the repeated name and not on a missing
    // file.
    WriteFile("scenes/first.json", R"({"name": "First"})");
    WriteFile("scenes/second.json", R"({"name": "Second"})");
    // Beside the content folder, not in it.
    const auto outside = content.parent_path() / "outside.json";
    // The file is really there, so "../../outside.json" is refused for where it lies, not because
    // it is absent. The temporary stream closes at the end of the statement, before the engine
    // starts.
    std::ofstream(outside) << R"({"name": "Outside"})";
    for (const auto& [list, mention] : cases) {
        SCOPED_TRACE(list);
        WriteFile("scenes/build_list.json", list);
        try {
            // The list is checked while the engine starts, so the error comes out of Restart()
            // itself.
            Restart();
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
        }
    }
    // The restarts above ended in errors, so a valid list is needed to bring up an engine for the
    // lookups that follow.
    WriteFile("scenes/build_list.json", kBuildList);
    Restart();
    // The lookup takes the file's name without its extension, "first", not the scene name "First".
    EXPECT_TRUE(engine->scenes().SceneFileNamed("first"));
    // Must run before the file is removed below, or the lookup would fail merely because nothing
    // is there.
    EXPECT_FALSE(engine->scenes().SceneFileNamed("../../outside"));
    std::filesystem::remove(outside);
    EXPECT_FALSE(engine->scenes().SceneFileNamed("/etc/hostname"));
    EXPECT_FALSE(engine->scenes().SceneFileNamed("absent"));
}

TEST_F(SceneFilesTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    WriteFile("scenes/build_list.json", kBuildList);
    WriteFile("scenes/first.json", R"({"name": "First", "objects": [{"name": "One", "components": [{"type": "Probe"}]}]})");
    WriteFile("scenes/second.json", R"({"name": "Second", "objects": [{"name": "Two", "components": [{"type": "Probe"}]}]})");
    Restart();
    engine->scenes().LoadNow(0);
    GameObject* keeper = GameObject::Create("Keeper");
    engine::DontDestroyOnLoad(keeper);
    engine->RunFrame();
    // Drops the calls noted while setting up, so the comparison below covers only the frame with
    // the load.
    Take();

    engine::SceneManager::LoadScene("Second");
    engine::SceneManager::LoadScene(0);  // the last request of the frame wins
    engine::SceneManager::LoadScene("Second");
    // The requests above are only remembered, so the old scene is still whole until the frame has
    // run.
    EXPECT_NE(GameObject::Find("One"), nullptr);
    engine->RunFrame();
    // The old scene gets its full frame before it is torn down, and the new one only wakes: Two
    // has no Update yet. Fixed steps are left out because not every frame contains one.
    EXPECT_EQ(WithoutFixed(Take()), (Strings{"One:Update", "One:LateUpdate", "One:OnDisable", "One:OnDestroy", "Two:Awake",
                               "Two:OnEnable"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(GameObject::Find("One"), nullptr);
    EXPECT_NE(GameObject::Find("Two"), nullptr);
    // Comparing pointers shows that the very same object survived the change, not a new one with
    // its name.
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
}

TEST_F(SceneFilesTest, AsyncLoadHoldsAtNinetyPercentUntilReleased) {
    WriteFile("scenes/build_list.json", kBuildList);
    WriteFile("scenes/first.json", R"({"name": "First", "objects": []})");
    WriteFile("scenes/second.json", R"({"name": "Second", "objects": [{"name": "Two"}]})");
    Restart();
    engine->scenes().LoadNow(0);
    auto op = engine::SceneManager::LoadSceneAsync(1);
    // Set before any frame runs, otherwise the load could finish before the test holds it.
    op->allowSceneActivation = false;
    Frames(5);
    // Five frames are not enough to get past 0.9 while activation is held back, and the old scene
    // stays active all that time.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine->activeScene().name(), "First");
    op->allowSceneActivation = true;
    // Releasing the load changes nothing by itself; the switch happens within the next frame.
    engine->RunFrame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine->activeScene().name(), "Second");
    EXPECT_EQ(engine->activeScene().buildIndex(), 1);
}

TEST_F(SceneFilesTest, TemplatesAreReadOnFirstUse) {
    WriteFile("prefabs/crate.json", R"({"name": "Crate", "components": [{"type": "Probe", "counter": 2}]})");
    Restart();
    engine::PrefabRef crate("crate");
    // The file goes only after the engine has listed it, so the name is still known and the error
    // below must come from reading the contents.
    std::filesystem::remove(content / "prefabs/crate.json");
    EXPECT_THROW(crate.Get(), engine::ContentError);  // nothing was read before this use

    // The same reference works once the file is back, without a restart, so the failed read is not
    // remembered.
    WriteFile("prefabs/crate.json", R"({"name": "Crate", "components": [{"type": "Probe", "counter": 2}]})");
    GameObject* copy = engine::Instantiate(crate);
    EXPECT_EQ(copy->name(), "Crate(Clone)");
    EXPECT_EQ(copy->GetComponent<Probe>()->counter, 2);
    EXPECT_EQ(GameObject::Find("Crate"), nullptr);  // the template itself is in no scene
}

TEST_F(SceneFilesTest, ALevelTemplateIsPlacedWholeAndReadAgainForTheNextPlacing) {
    WriteFile("levels/yard.json", R"({"name": "Yard", "components": [{"type": "Probe", "counter": 3}],
        "children": [{"name": "Gate", "components": [{"type": "Probe", "counter": 4}]}]})");
    Restart();
    // The reference uses the bare name "yard", although the file lies under levels and not
    // prefabs.
    const engine::PrefabRef yard("yard");
    GameObject* first = engine::Instantiate(yard);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Yard(Clone)");
    EXPECT_EQ(first->GetComponent<Probe>()->counter, 3);
    ASSERT_EQ(first->transform()->childCount(), 1);
    EXPECT_EQ(first->transform()->GetChild(0)->gameObject()->GetComponent<Probe>()->counter, 4);
    EXPECT_TRUE(first->activeInHierarchy());

    // The first placing took the tree; the next one is a tree of its own, read from the file.
    first->GetComponent<Probe>()->counter = 30;
    // The first copy now holds 30, so a 3 here can only come from the file and not from the tree
    // already placed.
    GameObject* second = engine::Instantiate(yard);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetComponent<Probe>()->counter, 3);
    EXPECT_EQ(first->GetComponent<Probe>()->counter, 30);
    // Just the two placed trees are roots, so no template object was left behind in the scene.
    EXPECT_EQ(engine->activeScene().roots().size(), 2u);

    std::filesystem::remove(content / "levels/yard.json");
    // With the file gone the third placing fails, which shows that it too has to read the file and
    // has no kept copy to fall back on.
    EXPECT_THROW(engine::Instantiate(yard), engine::ContentError);
}

}  // namespace
}  // namespace testing_runtime
