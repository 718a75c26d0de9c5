// The target's picture: at the start of the mission the portrait camera stands in front of the
// head of the level's target and asks for one picture.
#include "../mission_records.h"
#include "engine/physics/collider.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/transform.h"
#include "mission/mission_briefing_script.h"
#include "mission/target_portrait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using engine::GameObject;
using engine::Vector3;

// Gives a test its own temporary content folder, a running engine and an empty level object. The
// level is reachable through the static instance of the briefing script, the way game code reaches
// the current level. Tests fill it with Person and add the camera under test with PortraitCamera.
class PortraitTest : public ::testing::Test {
  protected:
    // The order matters: the scene files must be on disk before the engine is built over the
    // folder, and the static fields are cleared before the engine starts, so that the instance set
    // at the end stays in place.
    PortraitTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "portrait-test-XXXXXX").string();
        // mkdtemp writes the generated name over the six X characters, so from here on pattern
        // holds the real path. It aborts because fatal gtest assertions cannot be used in a
        // constructor.
        if (!mkdtemp(pattern.data())) std::abort();
        game_tests::LinkMissionRecords(pattern);
        content = pattern;
        std::filesystem::create_directories(content / "scenes");
        std::ofstream(content / "scenes/build_list.json")
            << R"({"scenes": [{"name": "Street", "file": "street.json"}]})";
        std::ofstream(content / "scenes/street.json") << R"({"name": "Street", "objects": []})";
        engine::PrefsStore::ResetToInMemory();
        engine::StaticFields::Instance().ResetAll();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
        engine->scenes().LoadNow(0);
        // Empties the shared request list, so that the count taken later holds nothing from
        // loading the scene or from an earlier test.
        engine::Camera::TakeRenderRequests();

        level = GameObject::Create("Level_Test(Clone)");
        // The set-up's instance, kept inactive so that it does not build a level of its own.
        GameObject* controller = GameObject::Create("Tavrin Script");
        controller->SetActive(false);
        auto* setup = controller->AddComponent<game::mission_briefing_script>();
        setup->mylevel = level;
        game::mission_briefing_script::instance = setup;
    }
    ~PortraitTest() override {
        // The engine goes before its content folder. The error_code form of remove_all keeps a
        // failed delete from throwing out of the destructor.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(content, ec);
    }

    // A person of the level facing along +X, with the head box of the people kits.
    GameObject* Person(const std::string& name, const std::string& tag, float z) {
        GameObject* person = GameObject::Create(name);
        person->SetTag(tag);
        person->transform()->SetParent(level->transform(), false);
        // Set after parenting, as a world pose. The yaw of 90 degrees turns the forward axis from
        // +Z to +X.
        person->transform()->SetPositionAndRotation({2, 0, z}, engine::Quat::Euler(0, 90, 0));
        auto* head = person->AddComponent<engine::BoxCollider>();
        // The box is centred on the body's vertical axis, so the yaw does not move it. It spans
        // heights 1.52 to 1.82.
        head->center = {0, 1.67f, 0};
        head->size = {0.28f, 0.3f, 0.28f};
        return person;
    }
    GameObject* PortraitCamera() {
        GameObject* go = GameObject::Create("Target Portrait Camera");
        auto* camera = go->AddComponent<engine::Camera>();
        camera->targetTexture = engine::Asset<engine::Texture>("portrait");
        // Handed over disabled; the test below still expects a request from this camera.
        camera->SetEnabled(false);
        go->AddComponent<game::TargetPortrait>();
        return go;
    }

    std::filesystem::path content;
    std::unique_ptr<engine::Engine> engine;
    GameObject* level = nullptr;
};

TEST_F(PortraitTest, TheTargetIsTheFloorTaggedPersonElseTheFirstArmedOne) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> people;  // name, tag, in level order
        const char* shown;
    };
    // Robert comes last and still beats the armed man, so the tag outranks level order. Between
    // two armed people the earlier one wins. "floor1" and "floor2" do not count as "floor", which
    // leaves the last case with nobody.
    const Case cases[] = {
        {{{"Walker", "floor1"}, {"Gunman", "Criminal"}, {"Robert", "floor"}}, "Robert"},
        {{{"Walker", "floor1"}, {"Gunman", "Criminal"}, {"Gunman 2", "Criminal"}}, "Gunman"},
        {{{"Walker", "floor1"}, {"Dog", "floor2"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown ? c.shown : "nobody");
        // A copy, because destroying children while walking the parent's own list could invalidate
        // the loop. Immediate destruction leaves no one from the previous case for FindTarget to
        // pick.
        const std::vector<engine::Transform*> before = level->transform()->children();
        for (engine::Transform* child : before) engine->DestroyImmediate(child->gameObject());
        float z = 20;
        // The step is applied before use, so the people stand at z 22, 24 and 26.
        for (const auto& [name, tag] : c.people) Person(name, tag, z += 2);
        GameObject* shown = game::TargetPortrait::FindTarget(level);
        // A null result and a null expectation both become the empty string, so the case without a
        // target compares equal.
        EXPECT_EQ(shown ? shown->name() : "", c.shown ? c.shown : "");
    }
}

TEST_F(PortraitTest, FacesTheTargetsHeadFromTheFrontAndAsksForOnePicture) {
    // A bystander, 10 units from the target, who would show up as a wrong z if the camera chose
    // the first person.
    Person("Walker", "floor1", 20);
    GameObject* target = Person("Robert", "floor", 30);
    GameObject* camera = PortraitCamera();
    const auto& portrait = *camera->GetComponent<game::TargetPortrait>();

    engine->RunFrame();
    // The target stands at (2, 0, 30), so the head is at (2, 1.67, 30) and the eye is expected
    // near x = 2 + distance.
    const Vector3 head = target->transform()->position() + Vector3(0, 1.67f, 0);
    const Vector3 eye = camera->transform()->position();
    // In front of the face (the target looks along +X), at about the set distance.
    EXPECT_NEAR(eye.x - head.x, portrait.distance, 0.01f);
    EXPECT_NEAR(eye.z, head.z, 1e-3f);
    EXPECT_NEAR(eye.y, head.y, 0.2f);
    const Vector3 towardsHead = engine::Vec3::Normalized(head - eye);
    // A dot product of 0.99 allows the view to be about 8 degrees off the head.
    EXPECT_GT(engine::Vec3::Dot(camera->transform()->forward(), towardsHead), 0.99f);

    // Taking the requests also empties the list, so whatever turns up after the second frame would
    // be a new request.
    const std::vector<engine::Camera*> asked = engine::Camera::TakeRenderRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], camera->GetComponent<engine::Camera>());
    engine->RunFrame();
    EXPECT_TRUE(engine::Camera::TakeRenderRequests().empty()) << "one picture, not one a frame";
}

}  // namespace
